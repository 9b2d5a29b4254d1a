/*
 * Keeps a texture for each sprite name, painted on demand or ahead of time. prepare paints a batch
 * of names on another thread, and collect or get turns the finished pixels into textures on the
 * calling thread. Each texture remembers the round it was last drawn in; releaseUndrawn drops
 * those not drawn in the current round, then starts the next.
 */
#include "platform/sdl/art_textures.h"

#include <chrono>

#include "art/art_catalog.h"
#include "engine/drawables.h"
#include "engine/game_object.h"
#include "engine/log.h"

namespace tess::sdl {
namespace {

void collectNames(const GameObject& object, std::set<std::string>& names) {
    // Leaves out the whole subtree, children included.
    if (object.isDestroyed()) return;
    for (const auto& component : object.components()) {
        if (const auto* sprite = dynamic_cast<const Sprite*>(component.get())) {
            names.insert(sprite->sprite);
        } else if (const auto* image = dynamic_cast<const Image*>(component.get())) {
            names.insert(image->sprite);
        }
    }
    for (const auto& child : object.children()) collectNames(*child, names);
}

}  // namespace

TexturePtr uploadRgba(SDL_Renderer* renderer, const void* pixels, int width, int height) {
    TexturePtr texture(SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                         width, height));
    if (!texture) {
        logWarning(std::string("texture: ") + SDL_GetError());
        return texture;
    }
    // The pitch assumes tightly packed rows of four bytes a pixel: a width of 64 means 256 bytes a
    // row.
    SDL_UpdateTexture(texture.get(), nullptr, pixels, width * 4);
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
    return texture;
}

const art::Picture& ArtTextures::get(std::string_view name) {
    auto it = textures_.find(name);
    if (it == textures_.end() && inBatch_.contains(name)) {
        // Waits for the running batch instead of painting the same sprite a second time.
        finishBatch();
        it = textures_.find(name);
    }
    if (it == textures_.end()) {
        ++paintedWhileDrawing_;
        it = textures_.emplace(std::string(name), upload(art::paintSprite(name))).first;
    }
    it->second.drawnInRound = round_;
    return it->second.view;
}

std::vector<SDL_Texture*> ArtTextures::releaseUndrawn(const std::vector<std::string>& kept) {
    const std::set<std::string_view> keptNames(kept.begin(), kept.end());
    std::vector<SDL_Texture*> released;
    std::erase_if(textures_, [&](const auto& entry) {
        const auto& [name, stored] = entry;
        if (stored.drawnInRound == round_ || keptNames.contains(name)) return false;
        // The entry and its TexturePtr are erased right after this, so the returned pointer is for
        // comparing, not for drawing.
        released.push_back(stored.texture.get());
        return true;
    });
    ++round_;
    return released;
}

void ArtTextures::prepare(const std::vector<std::string>& names) {
    // One batch runs at a time. Names passed meanwhile are not queued: the caller must ask again,
    // or get paints them when drawn.
    if (batch_.valid()) return;
    std::vector<std::string> toPaint;
    for (const std::string& name : names) {
        // Names without art are left to the draw, which logs them.
        if (textures_.contains(name) || inBatch_.contains(name) || !art::findArt(name)) continue;
        inBatch_.insert(name);
        toPaint.push_back(name);
    }
    if (toPaint.empty()) return;
    // The worker owns its list of names and touches no member; uploading stays out of it because
    // SDL's renderer belongs to the main thread.
    batch_ = std::async(std::launch::async, [toPaint = std::move(toPaint)] {
        std::vector<Painted> painted;
        painted.reserve(toPaint.size());
        for (const std::string& name : toPaint) painted.push_back({name, art::paintSprite(name)});
        return painted;
    });
}

void ArtTextures::collect() {
    // A zero wait only polls, so an unfinished batch does not hold up the caller.
    if (batch_.valid() && batch_.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
        finishBatch();
    }
}

void ArtTextures::finishBatch() {
    // Taking the result leaves batch_ invalid, which is what lets prepare start another batch.
    for (const Painted& painted : batch_.get()) {
        const auto [it, added] = textures_.try_emplace(painted.name, upload(painted.pixels));
        // Painted ahead for a screen about to show: it has a round to be drawn.
        if (added) it->second.drawnInRound = round_;
    }
    inBatch_.clear();
}

ArtTextures::Stored ArtTextures::upload(const art::SpritePixels& art) const {
    Stored stored{uploadRgba(renderer_, art.rgba.data(), art.width, art.height), {}};
    // The view borrows the raw texture pointer, so it is filled after the upload and must not
    // outlive the entry.
    stored.view = {stored.texture.get(), art.width, art.height, art.pivot, art.extent, art.opaque};
    return stored;
}

std::vector<std::string> spriteNamesIn(const Scene& scene) {
    // The set removes repeats and gives the names in sorted order.
    std::set<std::string> names;
    for (const auto& root : scene.roots()) collectNames(*root, names);
    names.erase("");
    return {names.begin(), names.end()};
}

}  // namespace tess::sdl
