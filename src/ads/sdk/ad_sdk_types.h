// What the three networks' SDK interfaces share: an error as a network reports
// it, a request with its extras, and the picture of an ad's asset.
#pragma once

#include <map>
#include <string>

namespace tess {

struct AdError {
    int code = 0;
    std::string message;
};

struct AdRequest {
    std::map<std::string, std::string> extras;
};

// An image asset of an ad: a picture the game can draw, and its size in pixels.
struct AdTexture {
    std::string sprite;
    int width = 0;
    int height = 0;
};

}  // namespace tess
