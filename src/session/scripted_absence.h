// For --background-at and --foreground-at: the game is away between those
// times since launch, as a minimised window is, so a scripted run can leave
// reminders behind and come back to a waiting level. The times count since
// launch, which goes on while the game is away; the game's own clock does not.
#pragma once

#include <optional>

namespace tess::app {

class ScriptedAbsence {
  public:
    ScriptedAbsence(std::optional<double> leaveAt, std::optional<double> returnAt)
        : leaveAt_(leaveAt), returnAt_(returnAt) {}

    // Whether the script has the game away at this time since launch; coming
    // back needs having left, whichever time was given first.
    bool away(double sinceLaunch);
    // The next time since launch at which the script changes anything; none
    // when it never will.
    std::optional<double> nextChange() const;

  private:
    std::optional<double> leaveAt_;
    std::optional<double> returnAt_;
    bool left_ = false;
    bool returned_ = false;
};

}  // namespace tess::app
