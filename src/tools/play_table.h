// A level played without a window on the real board and play screen, which
// the tools drive frame by frame. The scene layer builds one; the programs
// and tests hand the tools the maker, one table per seed.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

namespace tess {

class Board;
class PlayUI;
class Scene;

class PlayTable {
  public:
    virtual ~PlayTable() = default;
    virtual Scene& scene() = 0;
    virtual Board& board() = 0;
    virtual PlayUI& playUi() = 0;
};

using PlayTableMaker = std::function<std::unique_ptr<PlayTable>(uint64_t seed)>;

}  // namespace tess
