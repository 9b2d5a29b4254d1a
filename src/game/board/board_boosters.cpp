// Combo banner, hints and the four boosters' effects on the board.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "audio/audio_manager.h"
#include "audio/sound_effects.h"
#include "audio/sound_names.h"
#include "engine/game_object.h"
#include "engine/skeleton_animation.h"
#include "game/board/board.h"

namespace tess {
namespace {

// Caps the pairs doSuggest gathers, and with them the path searches it runs before drawing one
// pair at random.
constexpr size_t HINT_CANDIDATES = 10;
constexpr int32_t COMBO_ANIMATION_STEPS = 50;
constexpr float THEME_SPREAD_SPEED = 5.0f;  // world units per half second
constexpr float DEFUSE_KIT_LIFETIME = 5.0f;
constexpr float DEFUSE_DELAY = 0.5f;
constexpr float DEFUSE_SOUND_DELAY = 0.2f;
constexpr float DEFUSED_BOMB_FADE = 3.0f;

}  // namespace

// Takes a zero-based index: 0 plays "combo1", and from 49 on the name stays "combo50". The index
// must be 0 or more, because -1 would make step 0 and the sound lookup at step - 1 would leave the
// list.
void Board::onCombo(int32_t index) {
    if (GameObject* banner = comboObject.get()) {
        const std::string stepName =
            "combo" + std::to_string(std::min(index + 1, COMBO_ANIMATION_STEPS));
        // The banner's parts (its plate) play the step with it.
        const auto play = [&stepName](GameObject& part) {
            if (auto* animation = part.getComponent<SkeletonAnimation>()) {
                animation->setAnimation(1, stepName, false);
            }
        };
        play(*banner);
        for (const auto& part : banner->children()) play(*part);
    }
    // The sounds have their own cap, the length of COMBO_STEPS, so past it the last sound repeats
    // while the animation may still climb.
    const size_t step =
        static_cast<size_t>(std::min<int32_t>(index + 1, sound::COMBO_STEPS.size()));
    playEffect(scene(), sound::COMBO_STEPS[step - 1]);
}

// Entry k of firsts and entry k of seconds form one joinable pair, so the two lists must grow
// together.
void Board::doSuggest(bool /*fromUser*/) {
    std::vector<Piece*> firsts;
    std::vector<Piece*> seconds;
    // A tile already in a pair does not start another, which keeps a pair from being found again
    // from its other end. It can still be the partner of a third equal tile.
    auto listed = [&](const Piece* p) {
        return std::find(firsts.begin(), firsts.end(), p) != firsts.end() ||
               std::find(seconds.begin(), seconds.end(), p) != seconds.end();
    };
    const TileGrid& grid = snapshot();
    for (int32_t i = 0; i < map.rows() && firsts.size() <= HINT_CANDIDATES - 1; ++i) {
        for (int32_t j = 0; j < map.cols() && firsts.size() < HINT_CANDIDATES; ++j) {
            Piece* a = map.at(i, j);
            if (!a || listed(a)) continue;
            // One counter walks the whole grid: with 7 columns, k = 16 is row 2, column 2.
            for (int32_t k = 0; k < map.rows() * map.cols(); ++k) {
                Piece* b = map.at(k / map.cols(), k % map.cols());
                if (!b || b == a || b->number != a->number) continue;
                if (waySearch_.canJoin(grid, {a->row, a->col}, {b->row, b->col})) {
                    firsts.push_back(a);
                    seconds.push_back(b);
                    break;
                }
            }
        }
    }
    // A stuck board between a shift and its repair has no pair to show.
    if (firsts.empty()) return;
    // The upper bound is exclusive, so k is a valid index into both lists.
    const size_t k = static_cast<size_t>(scene().random().randInt(0, int32_t(firsts.size())));
    firsts[k]->showSuggest();
    seconds[k]->showSuggest();
    playEffect(scene(), sound::SUGGEST_ITEMS);
}

// Only the closing arrangement is asked to be smooth; the shuffles before it may repeat many times
// until a pair can be joined.
void Board::doSwap() {
    shuffleUntilMovable(false, false);
    doArrange(true);
    playEffect(scene(), sound::SWAP_ITEMS);
}

void Board::doRandomTheme() {
    const int32_t theme = scene().random().randInt(0, THEME_COUNT);
    for (int32_t i = 0; i < map.rows(); ++i) {
        for (int32_t j = 0; j < map.cols(); ++j) {
            const Piece* tile = map.at(i, j);
            if (!tile) continue;
            const Vec3 p = tile->gameObject().worldPosition();
            // The change spreads outward from the world origin: a tile 10 units away waits 10 / 5
            // * 0.5 = 1 s.
            const float delay = std::hypot(p.x, p.y) / THEME_SPREAD_SPEED * 0.5f;
            // Keeps the cell rather than the tile, since the tile may be gone when the delay ends;
            // whatever stands there then gets the theme.
            doSmthAfter(delay, [this, i, j, theme] {
                if (Piece* now = map.at(i, j)) now->setTheme(theme);
            });
        }
    }
    playEffect(scene(), sound::MIX_ITEMS);
    if (GameObject* effect = gameObject().findChild("SwapEffect")) {
        // Going through inactive makes this a fresh activation even if the effect is still on from
        // an earlier use.
        effect->setActive(false);
        effect->setActive(true);
    }
}

// Picks the burning bomb with the lowest bombingTime; on a tie the first in row order stays.
// Returns false, with no effect started, when no tile is bombing.
bool Board::doDefuse() {
    Piece* closest = nullptr;
    for (int32_t r = 0; r < map.rows(); ++r) {
        for (int32_t c = 0; c < map.cols(); ++c) {
            Piece* piece = map.at(r, c);
            if (piece && piece->bombing &&
                (!closest || piece->bombingTime < closest->bombingTime)) {
                closest = piece;
            }
        }
    }
    if (!closest) return false;
    if (defusingKitTemplate) {
        GameObject* bomb = closest->getBombObject();
        GameObject& kit = scene().instantiate(defusingKitTemplate, "DefusingKit");
        kit.setWorldPosition(bomb ? bomb->worldPosition() : closest->gameObject().worldPosition());
        kit.destroyAfter(DEFUSE_KIT_LIFETIME);
    }
    // The tile can be destroyed during the half-second delay, so the callback holds a reference it
    // can test.
    const ComponentRef<Piece> target(closest);
    doSmthAfter(DEFUSE_DELAY, [target] {
        if (Piece* piece = target.get()) piece->hideBomb(DEFUSED_BOMB_FADE);
    });
    doSmthAfter(DEFUSE_SOUND_DELAY, [this] { playEffect(scene(), sound::BOMB_DEFUSE); });
    return true;
}

}  // namespace tess
