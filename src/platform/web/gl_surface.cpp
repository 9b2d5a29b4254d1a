/*
 * Queues a frame's quads as triangles in pixel coordinates and plays them to WebGL when the frame
 * ends. The output size must be set before clear(), which empties the queue and opens the clip to
 * the whole output. Backdrop, pictures and fills then all pass through appendQuad under the clip
 * in force at that moment. endFrame() draws the queue and only then lets the text cache drop
 * textures, because queued runs name their textures by id alone.
 */
#include "platform/web/gl_surface.h"

#include <algorithm>

#include "art/sky_backdrop.h"
#include "engine/log.h"
#include "platform/web/quad_corners.h"

namespace tess::web {
namespace {

// Shows wherever no quad covers the canvas, such as the bars around the viewport.
constexpr Color LETTERBOX{18 / 255.0f, 14 / 255.0f, 36 / 255.0f, 1};

// Positions arrive in canvas pixels with y growing downwards, while GL clip space runs from -1 to
// 1 with y upwards. So y = 0 becomes 1 at the top and y = viewSize.y becomes -1 at the bottom.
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

// glCompileShader returns no result, so the status is asked for separately. The log is cut to fit
// the 512 bytes, its closing zero included.
GLuint compile(GLenum kind, const char* source) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char message[512] = {};
        glGetShaderInfoLog(shader, sizeof message, nullptr, message);
        logWarning(std::string("webgl: shader: ") + message);
    }
    return shader;
}

// Works on the texture bound at the moment. GL's default minifying filter expects mipmaps, which
// are never made here, and GLES2 also demands clamped edges for sizes that are not powers of two;
// without these settings such textures sample as black.
void setFiltering() {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

}  // namespace

GlSurface::GlSurface(const art::AnimalAtlas& animals, std::optional<art::GlyphOutlines> glyphs)
    : animalCells_(animals), texts_(std::move(glyphs)) {
    program_ = glCreateProgram();
    glAttachShader(program_, compile(GL_VERTEX_SHADER, VERTEX_SHADER));
    glAttachShader(program_, compile(GL_FRAGMENT_SHADER, FRAGMENT_SHADER));
    // Locations take effect only at linking, so they are fixed first; the numbers match the
    // glVertexAttribPointer calls below.
    glBindAttribLocation(program_, 0, "position");
    glBindAttribLocation(program_, 1, "texel");
    glBindAttribLocation(program_, 2, "tint");
    glLinkProgram(program_);
    glUseProgram(program_);
    viewSizeUniform_ = glGetUniformLocation(program_, "viewSize");
    glUniform1i(glGetUniformLocation(program_, "picture"), 0);
    glGenBuffers(1, &buffer_);
    // Each attribute pointer remembers the buffer bound when it is set. This buffer stays bound
    // afterwards, so drawRuns() can refill it without describing the layout again.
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
    // One white texel lets plain fills share the pictures' shader: white times the tint is the
    // tint itself.
    const uint8_t white[4] = {255, 255, 255, 255};
    white_ = upload(white, 1, 1);
    animals_ = upload(animals.rgba.data(), animals.width, animals.height);
}

GlSurface::~GlSurface() {
    // Names still 0, like the backdrop's if it was never drawn, are ignored by glDeleteTextures.
    sprites_.forEach([](Texture& texture) { glDeleteTextures(1, &texture.id); });
    texts_.forEachTexture([](Texture& texture) { glDeleteTextures(1, &texture.id); });
    glDeleteTextures(1, &animals_.id);
    glDeleteTextures(1, &white_.id);
    glDeleteTextures(1, &backdrop_.id);
    glDeleteBuffers(1, &buffer_);
    glDeleteProgram(program_);
}

// Leaves the new texture bound, so a caller cannot count on an earlier binding afterwards.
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
    return sprites_.find(name, [this](const uint8_t* rgba, int width, int height) {
        return upload(rgba, width, height);
    });
}

// The handle is the address of a Texture, which drawQuad() casts back, so the object it points to
// must stay in place while quads use it.
art::TextureHandle GlSurface::emojiTexture() {
    return &animals_;
}

art::PixelRect GlSurface::emojiCell(int poolIndex) {
    return animalCells_.at(poolIndex);
}

std::optional<art::Picture> GlSurface::text(std::string_view text, int pixelSize, int wrapWidth) {
    return texts_.picture(
        text, pixelSize, wrapWidth,
        [this](const uint8_t* rgba, int width, int height) { return upload(rgba, width, height); });
}

void GlSurface::clear() {
    vertices_.clear();
    runs_.clear();
    clip_ = {0, 0, outputWidth_, outputHeight_};
}

// The sky is painted again only when the viewport changes size, not when it merely moves. On the
// first call the stored size is 0 by 0, so a real viewport differs and gets painted.
void GlSurface::drawBackdrop(const art::PixelRect& v) {
    if (backdrop_.width != v.w || backdrop_.height != v.h) {
        glDeleteTextures(1, &backdrop_.id);
        const art::PixelCanvas canvas = art::paintSkyBackdrop(v.w, v.h);
        backdrop_ = upload(canvas.rgba().data(), v.w, v.h);
    }
    const float x = static_cast<float>(v.x), y = static_cast<float>(v.y);
    const float w = static_cast<float>(v.w), h = static_cast<float>(v.h);
    const Vec2 corners[4] = {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
    // Drawn without blending, so it replaces the clear colour outright.
    appendQuad(backdrop_, corners, 0, 0, 1, 1, {1, 1, 1, 1}, false);
}

void GlSurface::setClip(const art::PixelRect& clip) {
    clip_ = clip;
}

void GlSurface::drawQuad(const art::Quad& quad, const art::ScreenPlacement& at) {
    if (!quad.texture) return;
    const Texture& texture = *static_cast<const Texture*>(quad.texture);
    const auto placed = placeQuad(quad, at, texture.width, texture.height);
    if (!placed) return;
    // Even an opaque picture has to blend once its tint is see-through: at alpha 0.5 it would
    // otherwise overwrite what lies behind it.
    appendQuad(texture, placed->corners, placed->u0, placed->v0, placed->u1, placed->v1, quad.color,
               !quad.opaque || quad.color.a < 1);
}

void GlSurface::fillRect(Vec2 topLeft, Vec2 size, Color color) {
    const Vec2 corners[4] = {topLeft,
                             {topLeft.x + size.x, topLeft.y},
                             {topLeft.x + size.x, topLeft.y + size.y},
                             {topLeft.x, topLeft.y + size.y}};
    appendQuad(white_, corners, 0, 0, 1, 1, color, color.a < 1);
}

// Only the last run may be extended, never an earlier one that matches, because later quads must
// land on top of earlier ones. Two quads alike give one run with first 0 and count 12; a third
// with another texture opens a run at first 12 with count 6.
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
    // Two triangles share the diagonal from a to c, six vertices in all, since the drawing uses no
    // index buffer.
    vertices_.insert(vertices_.end(), {a, b, c, a, c, d});
}

void GlSurface::drawRuns() {
    glViewport(0, 0, outputWidth_, outputHeight_);
    glUniform2f(viewSizeUniform_, static_cast<float>(outputWidth_),
                static_cast<float>(outputHeight_));
    // glClear obeys the scissor, and the last frame may have left it on; the whole canvas must be
    // cleared, not just the last clip.
    glDisable(GL_SCISSOR_TEST);
    glClearColor(LETTERBOX.r, LETTERBOX.g, LETTERBOX.b, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    if (runs_.empty()) return;
    glEnable(GL_SCISSOR_TEST);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)),
                 vertices_.data(), GL_STREAM_DRAW);
    // Texts and sprites made during the frame left their own textures bound.
    const Run* last = nullptr;
    // State is set only where it differs from the run before. The first run sets everything, as
    // nothing is known of what was left behind.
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
            // With an output 800 high, a clip at y 100 and 200 high starts at row 800 - 100 - 200
            // = 500. A negative size would be a GL error that leaves the previous scissor in
            // force, so it becomes 0 and shows nothing.
            glScissor(c.x, outputHeight_ - c.y - c.h, std::max(c.w, 0), std::max(c.h, 0));
        }
        glDrawArrays(GL_TRIANGLES, run.first, run.count);
        last = &run;
    }
}

void GlSurface::endFrame() {
    drawRuns();
    // Must follow drawRuns(): a text texture deleted earlier could still be named by a queued run.
    texts_.endFrame([](Texture& texture) { glDeleteTextures(1, &texture.id); });
}

}  // namespace tess::web
