#include "platform/web/gl_surface.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "art/sky_backdrop.h"
#include "art/sprite_pixels.h"
#include "engine/log.h"

namespace tess::web {
namespace {

constexpr Color LETTERBOX{18 / 255.0f, 14 / 255.0f, 36 / 255.0f, 1};
// Texts not drawn for this many frames give their texture back.
constexpr uint64_t TEXT_KEEP_FRAMES = 120;

constexpr const char* VERTEX_SHADER = R"(
attribute vec2 position;
attribute vec2 texel;
attribute vec4 tint;
uniform vec2 viewSize;
varying vec2 uv;
varying vec4 colour;
void main() {
    uv = texel;
    colour = tint;
    gl_Position = vec4(position.x / viewSize.x * 2.0 - 1.0, 1.0 - position.y / viewSize.y * 2.0,
                       0.0, 1.0);
})";

constexpr const char* FRAGMENT_SHADER = R"(
precision mediump float;
uniform sampler2D picture;
varying vec2 uv;
varying vec4 colour;
void main() {
    gl_FragColor = texture2D(picture, uv) * colour;
})";

GLuint compile(GLenum kind, const char* source) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char message[512] = {};
        glGetShaderInfoLog(shader, sizeof message, nullptr, message);
        logLine(std::string("webgl: shader: ") + message);
    }
    return shader;
}

void setFiltering() {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

}  // namespace

GlSurface::GlSurface(const art::AnimalAtlas& animals, std::optional<art::GlyphOutlines> glyphs) {
    if (glyphs) texts_.emplace(std::move(*glyphs));
    program_ = glCreateProgram();
    glAttachShader(program_, compile(GL_VERTEX_SHADER, VERTEX_SHADER));
    glAttachShader(program_, compile(GL_FRAGMENT_SHADER, FRAGMENT_SHADER));
    glBindAttribLocation(program_, 0, "position");
    glBindAttribLocation(program_, 1, "texel");
    glBindAttribLocation(program_, 2, "tint");
    glLinkProgram(program_);
    glUseProgram(program_);
    viewSizeUniform_ = glGetUniformLocation(program_, "viewSize");
    glUniform1i(glGetUniformLocation(program_, "picture"), 0);
    glGenBuffers(1, &buffer_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), nullptr);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, u)));
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, r)));
    // Straight-alpha pictures over an opaque canvas.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    const uint8_t white[4] = {255, 255, 255, 255};
    white_ = upload(white, 1, 1);
    animals_ = upload(animals.rgba.data(), animals.width, animals.height);
    animalCells_ = animals.cells;
    if (animalCells_.empty()) animalCells_.push_back({0, 0, animals.width, animals.height});
}

GlSurface::~GlSurface() {
    for (auto& [name, sprite] : sprites_) glDeleteTextures(1, &sprite.first.id);
    for (auto& [key, entries] : textEntries_) {
        for (auto& [text, entry] : entries) glDeleteTextures(1, &entry.texture.id);
    }
    glDeleteTextures(1, &animals_.id);
    glDeleteTextures(1, &white_.id);
    glDeleteTextures(1, &backdrop_.id);
    glDeleteBuffers(1, &buffer_);
    glDeleteProgram(program_);
}

GlSurface::Texture GlSurface::upload(const uint8_t* rgba, int width, int height) {
    Texture texture{0, width, height};
    glGenTextures(1, &texture.id);
    glBindTexture(GL_TEXTURE_2D, texture.id);
    setFiltering();
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    return texture;
}

void GlSurface::setOutputSize(int width, int height) {
    outputWidth_ = width;
    outputHeight_ = height;
}

const art::Picture& GlSurface::sprite(std::string_view name) {
    auto it = sprites_.find(name);
    if (it == sprites_.end()) {
        const art::SpritePixels pixels = art::paintSprite(name);
        it = sprites_.emplace(std::string(name), std::pair<Texture, art::Picture>{}).first;
        it->second.first = upload(pixels.rgba.data(), pixels.width, pixels.height);
        it->second.second = {&it->second.first, pixels.width,  pixels.height,
                             pixels.pivot,      pixels.extent, pixels.opaque};
    }
    return it->second.second;
}

art::TextureHandle GlSurface::emojiTexture() {
    return &animals_;
}

art::PixelRect GlSurface::emojiCell(int poolIndex) {
    const bool inRange = poolIndex >= 0 && poolIndex < static_cast<int>(animalCells_.size());
    return animalCells_[inRange ? static_cast<size_t>(poolIndex) : 0];
}

std::optional<art::Picture> GlSurface::text(std::string_view text, int pixelSize, int wrapWidth) {
    if (!texts_) return std::nullopt;
    auto& entries = textEntries_[TextKey{pixelSize, wrapWidth}];
    auto it = entries.find(text);
    if (it == entries.end()) {
        const art::TextPixels pixels = texts_->render(text, pixelSize, wrapWidth);
        TextEntry entry;
        if (pixels.width > 0)
            entry.texture = upload(pixels.rgba.data(), pixels.width, pixels.height);
        it = entries.emplace(std::string(text), std::move(entry)).first;
        art::Picture& picture = it->second.picture;
        picture.texture = it->second.texture.width > 0 ? &it->second.texture : nullptr;
        picture.width = it->second.texture.width;
        picture.height = it->second.texture.height;
    }
    it->second.lastUsed = frame_;
    return it->second.picture;
}

void GlSurface::clear() {
    vertices_.clear();
    runs_.clear();
    clip_ = {0, 0, outputWidth_, outputHeight_};
}

void GlSurface::drawBackdrop(const art::PixelRect& v) {
    if (backdrop_.width != v.w || backdrop_.height != v.h) {
        glDeleteTextures(1, &backdrop_.id);
        const art::PixelCanvas canvas = art::paintSkyBackdrop(v.w, v.h);
        backdrop_ = upload(canvas.rgba().data(), v.w, v.h);
    }
    const float x = static_cast<float>(v.x), y = static_cast<float>(v.y);
    const float w = static_cast<float>(v.w), h = static_cast<float>(v.h);
    const Vec2 corners[4] = {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
    appendQuad(backdrop_, corners, 0, 0, 1, 1, {1, 1, 1, 1}, false);
}

void GlSurface::setClip(const art::PixelRect& clip) {
    clip_ = clip;
}

void GlSurface::drawQuad(const art::Quad& quad, const art::ScreenPlacement& at) {
    if (!quad.texture || quad.color.a <= 0) return;
    const Texture& texture = *static_cast<const Texture*>(quad.texture);
    const float w = std::abs(at.size.x), h = std::abs(at.size.y);
    if (w < 0.5f || h < 0.5f || texture.width <= 0 || texture.height <= 0) return;
    const art::PixelRect source =
        quad.source.value_or(art::PixelRect{0, 0, texture.width, texture.height});
    float u0 = static_cast<float>(source.x) / static_cast<float>(texture.width);
    float v0 = static_cast<float>(source.y) / static_cast<float>(texture.height);
    float u1 = static_cast<float>(source.x + source.w) / static_cast<float>(texture.width);
    float v1 = static_cast<float>(source.y + source.h) / static_cast<float>(texture.height);
    Vec2 pivot = quad.pivot;
    if (at.size.x < 0) std::swap(u0, u1), pivot.x = 1 - pivot.x;
    if (at.size.y < 0) std::swap(v0, v1), pivot.y = 1 - pivot.y;
    // Corners around the pivot, turned counter-clockwise on screen (y grows down).
    const float left = -pivot.x * w, top = -pivot.y * h;
    const float right = left + w * quad.fill, bottom = top + h;
    const float angle = at.rotation * std::numbers::pi_v<float> / 180.0f;
    const float c = std::cos(angle), s = std::sin(angle);
    const Vec2 centre{at.centre.x, at.centre.y};
    auto turned = [&](float dx, float dy) {
        return Vec2{centre.x + dx * c + dy * s, centre.y - dx * s + dy * c};
    };
    const Vec2 corners[4] = {turned(left, top), turned(right, top), turned(right, bottom),
                             turned(left, bottom)};
    appendQuad(texture, corners, u0, v0, u1, v1, quad.color, !quad.opaque || quad.color.a < 1);
}

void GlSurface::fillRect(Vec2 topLeft, Vec2 size, Color color) {
    const Vec2 corners[4] = {topLeft,
                             {topLeft.x + size.x, topLeft.y},
                             {topLeft.x + size.x, topLeft.y + size.y},
                             {topLeft.x, topLeft.y + size.y}};
    appendQuad(white_, corners, 0, 0, 1, 1, color, color.a < 1);
}

void GlSurface::appendQuad(const Texture& texture, const Vec2 corners[4], float u0, float v0,
                           float u1, float v1, Color color, bool blend) {
    const bool joinsRun = !runs_.empty() && runs_.back().texture == texture.id &&
                          runs_.back().clip == clip_ && runs_.back().blend == blend;
    if (!joinsRun) {
        runs_.push_back({texture.id, clip_, blend, static_cast<GLint>(vertices_.size()), 0});
    }
    runs_.back().count += 6;
    const Vertex a{corners[0].x, corners[0].y, u0, v0, color.r, color.g, color.b, color.a};
    const Vertex b{corners[1].x, corners[1].y, u1, v0, color.r, color.g, color.b, color.a};
    const Vertex c{corners[2].x, corners[2].y, u1, v1, color.r, color.g, color.b, color.a};
    const Vertex d{corners[3].x, corners[3].y, u0, v1, color.r, color.g, color.b, color.a};
    vertices_.insert(vertices_.end(), {a, b, c, a, c, d});
}

void GlSurface::drawRuns() {
    glViewport(0, 0, outputWidth_, outputHeight_);
    glUniform2f(viewSizeUniform_, static_cast<float>(outputWidth_),
                static_cast<float>(outputHeight_));
    glDisable(GL_SCISSOR_TEST);
    glClearColor(LETTERBOX.r, LETTERBOX.g, LETTERBOX.b, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    if (runs_.empty()) return;
    glEnable(GL_SCISSOR_TEST);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)),
                 vertices_.data(), GL_STREAM_DRAW);
    // Texts and sprites made during the frame left their own textures bound.
    const Run* last = nullptr;
    for (const Run& run : runs_) {
        if (!last || run.texture != last->texture) glBindTexture(GL_TEXTURE_2D, run.texture);
        if (!last || run.blend != last->blend) {
            if (run.blend)
                glEnable(GL_BLEND);
            else
                glDisable(GL_BLEND);
        }
        if (!last || run.clip != last->clip) {
            // GL counts rows from the bottom.
            const art::PixelRect& c = run.clip;
            glScissor(c.x, outputHeight_ - c.y - c.h, std::max(c.w, 0), std::max(c.h, 0));
        }
        glDrawArrays(GL_TRIANGLES, run.first, run.count);
        last = &run;
    }
}

void GlSurface::endFrame() {
    drawRuns();
    ++frame_;
    for (auto& [key, entries] : textEntries_) {
        std::erase_if(entries, [&](auto& named) {
            TextEntry& entry = named.second;
            if (frame_ - entry.lastUsed <= TEXT_KEEP_FRAMES) return false;
            glDeleteTextures(1, &entry.texture.id);
            return true;
        });
    }
}

}  // namespace tess::web
