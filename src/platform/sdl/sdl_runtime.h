// Brings up SDL and its add-ons for one run and shuts them down in reverse.
// Video is optional: without it (no display, or an off-screen run) drawing
// goes to a software surface.
#pragma once

namespace tess::sdl {

class SdlRuntime {
  public:
    // `wantVideo` false keeps the video subsystem down (off-screen runs).
    explicit SdlRuntime(bool wantVideo);
    ~SdlRuntime();
    SdlRuntime(const SdlRuntime&) = delete;
    SdlRuntime& operator=(const SdlRuntime&) = delete;

    bool ok() const { return ok_; }
    bool hasVideo() const { return video_; }

  private:
    bool ok_ = false;
    bool video_ = false;
    bool ttf_ = false;
    bool image_ = false;
};

}  // namespace tess::sdl
