#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Math.h"

struct SDL_Surface;
struct SDL_Texture;

namespace engine {

enum class FilterMode { Point, Bilinear, Trilinear };
enum class TextureWrapMode { Repeat, Clamp, Mirror, MirrorOnce };
// Accepted for callers that name a format; pixels are always kept as 8-bit RGBA.
enum class TextureFormat { RGBA32, ARGB32, RGB24, Alpha8 };

struct Color32 {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    constexpr Color32() = default;
    constexpr Color32(uint8_t r_, uint8_t g_, uint8_t b_, uint8_t a_) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr bool operator==(const Color32&) const = default;
    static Color32 From(Color c);
    Color ToColor() const { return Color::FromBytes(r, g, b, a); }
};

// A 2D image. Pixels are kept in memory (readable) and sent to the drawing backend on Apply or
// first use. Pixel coordinates have their origin at the bottom-left, as texture coordinates do.
class Texture : public std::enable_shared_from_this<Texture> {
public:
    // Images wider or taller than this are refused before they are decoded.
    static constexpr int kMaxImageSide = 8192;

    // A texture of that size, every pixel `fill`.
    static std::shared_ptr<Texture> Create(int width, int height, Color fill = Color::clear());
    // Decodes PNG or JPEG bytes; null with an error logged when they are not an image.
    static std::shared_ptr<Texture> FromImage(std::span<const uint8_t> bytes, std::string name = {});
    // Reads an image file, its header first; null with an error logged when it cannot.
    static std::shared_ptr<Texture> FromFile(const std::string& path);
    // The size a PNG or JPEG file's header declares, read without its body; false for another
    // format or a header that is not whole.
    static bool ReadImageSize(const std::string& path, int& width, int& height);

    Texture(int width, int height);
    virtual ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    std::string name;
    FilterMode filterMode = FilterMode::Bilinear;
    TextureWrapMode wrapMode = TextureWrapMode::Clamp;

    int width() const { return width_; }
    int height() const { return height_; }
    bool isReadable() const { return readable_; }
    virtual bool isRenderTexture() const { return false; }

    // Replaces size and content with the decoded image; false (content kept) when it is not one
    // or is over kMaxImageSide on a side.
    bool LoadImage(std::span<const uint8_t> bytes);
    std::vector<uint8_t> EncodeToPNG() const;
    std::vector<uint8_t> EncodeToJPG(int quality = 75) const;

    Color GetPixel(int x, int y) const;  // clamped to the edge
    Color GetPixelBilinear(float u, float v) const;
    void SetPixel(int x, int y, Color c);
    std::vector<Color> GetPixels() const;  // rows bottom to top
    void SetPixels(const std::vector<Color>& colors);
    void SetPixels(int x, int y, int blockWidth, int blockHeight, const std::vector<Color>& colors);
    std::vector<Color32> GetPixels32() const;
    void SetPixels32(const std::vector<Color32>& colors);
    void Fill(Color c);
    // New size; content becomes transparent.
    bool Reinitialize(int width, int height);
    // Sends the pixels to the drawing backend.
    void Apply(bool updateMipmaps = true, bool makeNoLongerReadable = false);
    // Copies a block of the active render texture (the screen when none is active) into this
    // texture at (destX, destY). Coordinates from the bottom-left.
    void ReadPixels(Rect source, int destX, int destY, bool recalculateMipMaps = true);

    // Raw pixels, RGBA bytes, top row first (the backend's order).
    const uint8_t* RawTopDown() const { return pixels_.data(); }
    uint8_t* RawTopDownMutable() { return pixels_.data(); }
    void MarkDirty() { dirty_ = true; }
    // Content version: bumps on every Apply and load (caches derived from pixels use it).
    uint64_t contentVersion() const { return contentVersion_; }

    // The backend texture for the current renderer, made or refreshed on demand; null headless
    // before the renderer exists.
    virtual SDL_Texture* Native();

protected:
    Texture(int width, int height, bool keepPixels);
    // Replaces size and content with a decoded surface's pixels.
    bool TakePixels(SDL_Surface* decoded);
    void DropNative();
    int width_ = 0, height_ = 0;
    std::vector<uint8_t> pixels_;  // RGBA, top row first
    bool readable_ = true;
    bool dirty_ = true;
    uint64_t contentVersion_ = 1;
    SDL_Texture* native_ = nullptr;
    uint64_t nativeGeneration_ = 0;
    FilterMode nativeFilter_ = FilterMode::Bilinear;
    int nativeWidth_ = 0, nativeHeight_ = 0;
};

using Texture2D = Texture;
using TexturePtr = std::shared_ptr<Texture>;

// A texture that cameras and blits draw into. Its pixels live in the backend; read them back with
// Texture::ReadPixels while it is the active one.
class RenderTexture : public Texture {
public:
    static std::shared_ptr<RenderTexture> Create(int width, int height, int depth = 24,
                                                 TextureFormat format = TextureFormat::ARGB32);
    // Pooled: released ones of the same size are handed out again.
    static std::shared_ptr<RenderTexture> GetTemporary(int width, int height, int depth = 0);
    static void ReleaseTemporary(const std::shared_ptr<RenderTexture>& rt);
    // Where ReadPixels reads from; null means the screen.
    static inline std::shared_ptr<RenderTexture> active;

    RenderTexture(int width, int height, int depth);
    ~RenderTexture() override;
    bool isRenderTexture() const override { return true; }
    int depth() const { return depth_; }
    bool Create();
    bool IsCreated() const { return native_ != nullptr; }
    void Release();
    SDL_Texture* Native() override;

    static void ClearTemporaryPool();

private:
    int depth_;
};

using RenderTexturePtr = std::shared_ptr<RenderTexture>;

}  // namespace engine
