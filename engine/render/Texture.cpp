/*
 * Keeps RGBA pixels in memory, top row first, and copies them to an SDL texture when Native is
 * asked for one. Loaded images pass a size check and the decoder, then TakePixels swaps them in
 * once they are converted. SetPixel, Fill and ReadPixels change the memory alone, so Apply must
 * follow before an already uploaded texture shows the change. A renderer generation tells whether
 * a native texture still exists or went with its renderer. Render textures keep no pixels in
 * memory and can be reused by size through a pool.
 */
#include "engine/render/Texture.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <functional>
#include <new>
#include <string>
#include <limits>

#include "engine/core/Log.h"
#include "engine/render/Backend.h"

namespace engine {
namespace {

// Clamps before scaling, so 2.0 gives 255 and negative values 0; 0.5 gives 127.5, which rounds to
// 128.
uint8_t ToByte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); }

// An SDL stream that appends to a byte vector (for encoding).
struct VectorStream {
    // The stream borrows the vector, which must outlive it. SDL's two spare pointers hold the
    // state: data1 the vector's address, data2 the position stored as a pointer-sized number.
    static SDL_RWops* Open(std::vector<uint8_t>& out) {
        SDL_RWops* rw = SDL_AllocRW();
        if (!rw) return nullptr;
        rw->type = SDL_RWOPS_UNKNOWN;
        rw->hidden.unknown.data1 = &out;
        rw->hidden.unknown.data2 = reinterpret_cast<void*>(0);
        rw->size = [](SDL_RWops* c) -> Sint64 { return static_cast<Sint64>(Vec(c).size()); };
        rw->seek = [](SDL_RWops* c, Sint64 off, int whence) -> Sint64 {
            Sint64 pos = Pos(c);
            Sint64 base = whence == RW_SEEK_SET ? 0 : whence == RW_SEEK_CUR ? pos : static_cast<Sint64>(Vec(c).size());
            // A position past the end is accepted and only a negative one refused; a later write
            // there grows the vector and leaves zeros in the gap.
            Sint64 np = base + off;
            if (np < 0) return -1;
            SetPos(c, np);
            return np;
        };
        rw->read = [](SDL_RWops* c, void* dst, size_t size, size_t n) -> size_t {
            auto& v = Vec(c);
            size_t pos = static_cast<size_t>(Pos(c));
            if (size == 0 || pos >= v.size()) return 0;
            // Counts whole items only: with 10 bytes left and items of 4, it copies 2 and leaves
            // the last 2 bytes unread.
            size_t count = std::min(n, (v.size() - pos) / size);
            std::memcpy(dst, v.data() + pos, count * size);
            SetPos(c, static_cast<Sint64>(pos + count * size));
            return count;
        };
        rw->write = [](SDL_RWops* c, const void* src, size_t size, size_t n) -> size_t {
            auto& v = Vec(c);
            size_t pos = static_cast<size_t>(Pos(c));
            size_t bytes = size * n;
            // Grows only when the write passes the end, so going back to overwrite earlier bytes
            // keeps what follows them.
            if (v.size() < pos + bytes) v.resize(pos + bytes);
            std::memcpy(v.data() + pos, src, bytes);
            SetPos(c, static_cast<Sint64>(pos + bytes));
            return n;
        };
        // Frees the stream object alone; the encoded bytes stay in the caller's vector.
        rw->close = [](SDL_RWops* c) -> int {
            SDL_FreeRW(c);
            return 0;
        };
        return rw;
    }
    static std::vector<uint8_t>& Vec(SDL_RWops* c) { return *static_cast<std::vector<uint8_t>*>(c->hidden.unknown.data1); }
    static Sint64 Pos(SDL_RWops* c) { return static_cast<Sint64>(reinterpret_cast<intptr_t>(c->hidden.unknown.data2)); }
    static void SetPos(SDL_RWops* c, Sint64 p) { c->hidden.unknown.data2 = reinterpret_cast<void*>(static_cast<intptr_t>(p)); }
};

// Takes at most four bytes, the width of the result. The bytes 0x01 0x2C give 300.
std::uint32_t BigEndian(const uint8_t* p, int bytes) {
    std::uint32_t v = 0;
    for (int i = 0; i < bytes; ++i) v = (v << 8) | p[i];
    return v;
}

// Reads `n` bytes at `at` into `out`; false when they are not all there.
using ByteReader = std::function<bool(std::size_t at, std::size_t n, uint8_t* out)>;

// The size a PNG or JPEG header declares, read before the body so that refusing a huge image
// costs nothing; false when the header is not one of those or is cut short. Only the header's
// bytes are read: a JPEG's segments before its frame are stepped over, not read.
bool DeclaredSize(const ByteReader& read, std::int64_t& width, std::int64_t& height) {
    // PNG: the signature, then the IHDR chunk (length, type, width, height; big-endian).
    static constexpr uint8_t kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // Holds all that a PNG needs: 8 bytes of signature, 4 of chunk length, 4 of type, then width
    // at 16 and height at 20.
    uint8_t head[24];
    if (read(0, 24, head) && std::memcmp(head, kPng, 8) == 0 && std::memcmp(head + 12, "IHDR", 4) == 0) {
        width = BigEndian(head + 16, 4);
        height = BigEndian(head + 20, 4);
        return true;
    }
    // JPEG: marker segments after the start of image, up to the start of frame that holds the size.
    if (!read(0, 2, head) || head[0] != 0xFF || head[1] != 0xD8) return false;
    std::size_t at = 2;
    uint8_t m[2];
    while (read(at, 2, m)) {
        if (m[0] != 0xFF) return false;
        const uint8_t marker = m[1];
        // Any number of 0xFF bytes may pad a marker. Moving on by one lets the next 0xFF be read
        // as the start of the marker itself.
        if (marker == 0xFF) {  // fill byte
            ++at;
            continue;
        }
        at += 2;
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) continue;  // markers without a length
        uint8_t len[2];
        // End of image or start of scan before a frame means there is no size to find; what
        // follows a scan header is compressed data, not segments.
        if (marker == 0xD9 || marker == 0xDA || !read(at, 2, len)) return false;
        const std::size_t length = BigEndian(len, 2);
        // C4, C8 and CC lie in the frame range but are not frames: Huffman tables, a reserved code
        // and arithmetic coding settings.
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            uint8_t f[7];
            if (length < 7 || !read(at, 7, f)) return false;
            // Height comes before width in a JPEG frame, after two bytes of length and one of
            // sample precision.
            height = BigEndian(f + 3, 2);
            width = BigEndian(f + 5, 2);
            return true;
        }
        // The length counts its own two bytes, and `at` stands on them, so adding it lands on the
        // next marker: a length of 16 read at 4 leads to 20. Anything below 2 cannot be valid.
        if (length < 2) return false;
        at += length;
    }
    return false;
}

bool DeclaredSize(std::span<const uint8_t> b, std::int64_t& width, std::int64_t& height) {
    return DeclaredSize(
        [b](std::size_t at, std::size_t n, uint8_t* out) {
            // Subtracts from the size instead of adding to the offset, so the sum cannot wrap
            // round; the first test keeps the subtraction from going below zero.
            if (at > b.size() || n > b.size() - at) return false;
            std::memcpy(out, b.data() + at, n);
            return true;
        },
        width, height);
}

bool DeclaredSize(std::ifstream& in, std::int64_t& width, std::int64_t& height) {
    bool found = DeclaredSize(
        [&in](std::size_t at, std::size_t n, uint8_t* out) {
            // A read past the end leaves the stream in a failed state, in which later reads would
            // fail too, so it is cleared before each seek.
            in.clear();
            in.seekg(static_cast<std::streamoff>(at));
            return in.read(reinterpret_cast<char*>(out), static_cast<std::streamsize>(n)) &&
                   in.gcount() == static_cast<std::streamsize>(n);
        },
        width, height);
    // Leaves the stream usable for the caller: FromFile goes on to read the body from it. The
    // position is not restored.
    in.clear();
    return found;
}

std::string Named(const std::string& name) { return name.empty() ? "" : " " + name; }

// Returns true when the image is refused. A side exactly at the limit passes. The sides are 64-bit
// because a PNG header can declare more than an int holds.
bool RefuseOverSize(const std::string& name, std::int64_t width, std::int64_t height) {
    if (width <= Texture::kMaxImageSide && height <= Texture::kMaxImageSide) return false;
    Log::ErrorF("Texture.LoadImage: refused the image{}: {}x{} pixels is over the limit of {} pixels a side.",
                Named(name), width, height, Texture::kMaxImageSide);
    return true;
}

// The most bytes an image file of that size may hold: what its pixels take uncompressed, twice,
// and room for the chunks and segments beside them. More is not an image of that size.
std::int64_t MostFileBytes(std::int64_t width, std::int64_t height) { return width * height * 8 + (16 << 20); }

// The decoder's surface, or null with an error logged.
SDL_Surface* Decode(std::span<const uint8_t> bytes, const std::string& name) {
    render_detail::EnsureImageLibrary();
    if (bytes.empty()) {
        Log::Error("Texture.LoadImage: no bytes to decode.");
        return nullptr;
    }
    // SDL takes the length as an int, so a larger buffer must be stopped before the cast below.
    if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        Log::ErrorF("Texture.LoadImage: refused {} bytes, more than an image may take.", bytes.size());
        return nullptr;
    }
    // Decoding takes four bytes a pixel and more: a small file may declare a huge image.
    if (std::int64_t w = 0, h = 0; DeclaredSize(bytes, w, h) && RefuseOverSize(name, w, h)) return nullptr;
    // The stream reads straight from the caller's bytes, which must stay alive until decoding
    // ends. The 1 passed to IMG_Load_RW makes it close the stream, on failure as well.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_Surface* s = rw ? IMG_Load_RW(rw, 1) : nullptr;
    if (!s) {
        Log::ErrorF("Texture.LoadImage: the bytes are not a PNG or JPEG image ({}).", IMG_GetError());
        return nullptr;
    }
    if (RefuseOverSize(name, s->w, s->h)) {  // a format whose header is not read above
        SDL_FreeSurface(s);
        return nullptr;
    }
    return s;
}

// The surface's pixels as RGBA bytes, top row first, written straight into `out`: no third copy
// of a large image while it is converted.
bool SurfaceToRgba(SDL_Surface* s, std::vector<uint8_t>& out) {
    // Must have its full size before the surface is laid over it; growing the vector later would
    // move the memory that the surface points to.
    out.assign(static_cast<std::size_t>(s->w) * static_cast<std::size_t>(s->h) * 4, 0);
    SDL_Surface* into = SDL_CreateRGBSurfaceWithFormatFrom(out.data(), s->w, s->h, 32, s->w * 4, SDL_PIXELFORMAT_RGBA32);
    if (!into) return false;
    // Copies the source alpha as it is. With blending on, half-transparent pixels would be mixed
    // with the zeros already in the target.
    SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
    bool ok = SDL_BlitSurface(s, nullptr, into, nullptr) == 0;
    // Frees the wrapper only, since SDL does not own pixels handed to it; `out` keeps the result.
    SDL_FreeSurface(into);
    return ok;
}

// The surface shares the vector's memory, so the vector must outlive it and must not be written
// through it; the cast is there because SDL takes a plain pointer.
SDL_Surface* WrapPixels(const std::vector<uint8_t>& px, int w, int h) {
    return SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(px.data()), w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32);
}

}  // namespace

Color32 Color32::From(Color c) { return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }

// ---- Texture ----

Texture::Texture(int width, int height) : Texture(width, height, true) {}

// Negative sides become 0. Without keepPixels the pixel array stays empty, which the pixel readers
// and encoders below test for.
Texture::Texture(int width, int height, bool keepPixels)
    : width_(std::max(0, width)), height_(std::max(0, height)), readable_(keepPixels) {
    if (keepPixels) pixels_.assign(static_cast<size_t>(width_) * height_ * 4, 0);
}

Texture::~Texture() { DropNative(); }

std::shared_ptr<Texture> Texture::Create(int width, int height, Color fill) {
    auto t = std::make_shared<Texture>(width, height);
    if (fill != Color::clear()) t->Fill(fill);
    return t;
}

// The name is set before loading so that the error messages can carry it. Returns null when the
// bytes do not decode.
std::shared_ptr<Texture> Texture::FromImage(std::span<const uint8_t> bytes, std::string name) {
    auto t = std::make_shared<Texture>(0, 0);
    t->name = std::move(name);
    if (!t->LoadImage(bytes)) return nullptr;
    return t;
}

// Reads the header only and leaves both outputs untouched on failure. The sides are checked
// against int because a PNG field can hold up to 4294967295.
bool Texture::ReadImageSize(const std::string& path, int& width, int& height) {
    std::ifstream in(path, std::ios::binary);
    std::int64_t w = 0, h = 0;
    if (!in || !DeclaredSize(in, w, h) || w > std::numeric_limits<int>::max() || h > std::numeric_limits<int>::max())
        return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

std::shared_ptr<Texture> Texture::FromFile(const std::string& path) {
    // Opening at the end makes the first position reported the file's size; the reads below seek
    // to where they need to be.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    std::streamoff size = in ? static_cast<std::streamoff>(in.tellg()) : -1;
    if (!in || size < 0) {
        Log::ErrorF("Could not open image file {}.", path);
        return nullptr;
    }
    // The header before the body: a refused image costs no read of it.
    if (std::int64_t w = 0, h = 0; DeclaredSize(in, w, h)) {
        if (RefuseOverSize(path, w, h)) return nullptr;
        // A 100x100 image may take 80000 bytes plus 16 MiB, 16857216 in all; a larger file is
        // refused before memory is set aside for it.
        if (size > MostFileBytes(w, h)) {
            Log::ErrorF("Texture.LoadImage: refused the image {}: {} bytes are more than an image of {}x{} pixels "
                        "holds.", path, size, w, h);
            return nullptr;
        }
    }
    // Repeats the limit in Decode, because a file whose header was not recognised gets here
    // unchecked and the buffer is allocated next.
    if (size > std::numeric_limits<int>::max()) {
        Log::ErrorF("Texture.LoadImage: refused {} bytes, more than an image may take.", size);
        return nullptr;
    }
    try {
        std::vector<uint8_t> bytes(static_cast<std::size_t>(size));
        in.seekg(0);
        if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size))) {
            Log::ErrorF("Could not read image file {}.", path);
            return nullptr;
        }
        SDL_Surface* s = Decode(bytes, path);
        bytes = {};  // the file's bytes go before the pixels are converted
        if (!s) return nullptr;
        auto t = std::make_shared<Texture>(0, 0);
        t->name = path;
        bool ok = t->TakePixels(s);
        SDL_FreeSurface(s);
        return ok ? t : nullptr;
    } catch (const std::bad_alloc&) {
        Log::ErrorF("Texture.LoadImage: not enough memory to load the image {}.", path);
        return nullptr;
    }
}

// SDL destroys textures along with their renderer, so one from an earlier generation is only
// forgotten; destroying it again would use freed memory.
void Texture::DropNative() {
    if (native_ && nativeGeneration_ == render_detail::LiveGeneration()) SDL_DestroyTexture(native_);
    native_ = nullptr;
}

bool Texture::LoadImage(std::span<const uint8_t> bytes) {
    // Declared outside the try block so that the handler can free it when the conversion runs out
    // of memory. SDL_FreeSurface accepts null, which covers a failed decode.
    SDL_Surface* s = nullptr;
    try {
        s = Decode(bytes, name);
        bool ok = s && TakePixels(s);
        SDL_FreeSurface(s);
        return ok;
    } catch (const std::bad_alloc&) {
        SDL_FreeSurface(s);
        Log::ErrorF("Texture.LoadImage: not enough memory to load the image{}.", Named(name));
        return false;
    }
}

// Converts into a local array first, so a failure leaves the old pixels, size and version as they
// were. The surface stays the caller's to free.
bool Texture::TakePixels(SDL_Surface* s) {
    std::vector<uint8_t> px;
    if (!SurfaceToRgba(s, px)) {
        Log::ErrorF("Texture.LoadImage: could not convert the image{} ({}).", Named(name), SDL_GetError());
        return false;
    }
    pixels_ = std::move(px);
    width_ = s->w;
    height_ = s->h;
    readable_ = true;
    dirty_ = true;
    ++contentVersion_;
    return true;
}

// Returns an empty vector for a texture without readable pixels or with a zero side.
std::vector<uint8_t> Texture::EncodeToPNG() const {
    std::vector<uint8_t> out;
    if (!readable_ || width_ == 0 || height_ == 0) return out;
    render_detail::EnsureImageLibrary();
    SDL_Surface* s = WrapPixels(pixels_, width_, height_);
    SDL_RWops* rw = VectorStream::Open(out);
    // The saver closes the stream itself because of the 1; the other branch closes it when only
    // the surface could not be made.
    if (s && rw) IMG_SavePNG_RW(s, rw, 1);
    else if (rw) SDL_RWclose(rw);
    SDL_FreeSurface(s);
    return out;
}

std::vector<uint8_t> Texture::EncodeToJPG(int quality) const {
    std::vector<uint8_t> out;
    if (!readable_ || width_ == 0 || height_ == 0) return out;
    render_detail::EnsureImageLibrary();
    SDL_Surface* s = WrapPixels(pixels_, width_, height_);
    SDL_RWops* rw = VectorStream::Open(out);
    // Quality is held to 1 to 100, so 150 encodes as 100. The stream is closed as in EncodeToPNG.
    if (s && rw) IMG_SaveJPG_RW(s, rw, 1, std::clamp(quality, 1, 100));
    else if (rw) SDL_RWclose(rw);
    SDL_FreeSurface(s);
    return out;
}

// y counts from the bottom, so in a texture 4 high y 0 reads stored row 3. Coordinates outside
// give the nearest edge pixel. The empty test comes first, as clamping needs at least one pixel a
// side.
Color Texture::GetPixel(int x, int y) const {
    if (pixels_.empty()) return Color::clear();
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    const uint8_t* p = pixels_.data() + (static_cast<size_t>(height_ - 1 - y) * width_ + x) * 4;
    return Color::FromBytes(p[0], p[1], p[2], p[3]);
}

Color Texture::GetPixelBilinear(float u, float v) const {
    if (pixels_.empty()) return Color::clear();
    // Far outside (or NaN) reads the edge; bounding first keeps the conversion to int defined.
    float fx = std::fmin(std::fmax(u * width_ - 0.5f, -1.f), static_cast<float>(width_));
    float fy = std::fmin(std::fmax(v * height_ - 0.5f, -1.f), static_cast<float>(height_));
    int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
    float tx = fx - x0, ty = fy - y0;
    Color a = Color::LerpUnclamped(GetPixel(x0, y0), GetPixel(x0 + 1, y0), tx);
    Color b = Color::LerpUnclamped(GetPixel(x0, y0 + 1), GetPixel(x0 + 1, y0 + 1), tx);
    return Color::LerpUnclamped(a, b, ty);
}

// Writes outside the texture are dropped, where GetPixel would clamp them to the edge.
void Texture::SetPixel(int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_ || pixels_.empty()) return;
    uint8_t* p = pixels_.data() + (static_cast<size_t>(height_ - 1 - y) * width_ + x) * 4;
    p[0] = ToByte(c.r);
    p[1] = ToByte(c.g);
    p[2] = ToByte(c.b);
    p[3] = ToByte(c.a);
}

// Lists the bottom row first, left to right, the order SetPixels takes. Without stored pixels it
// still returns one clear colour per pixel, while GetPixels32 returns an empty list.
std::vector<Color> Texture::GetPixels() const {
    std::vector<Color> out;
    out.reserve(static_cast<size_t>(width_) * height_);
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) out.push_back(GetPixel(x, y));
    return out;
}

void Texture::SetPixels(const std::vector<Color>& colors) { SetPixels(0, 0, width_, height_, colors); }

// A short list is refused before anything is written; surplus colours are ignored. Parts of the
// block outside the texture are skipped by SetPixel, and a negative side counts as an empty block.
void Texture::SetPixels(int x, int y, int bw, int bh, const std::vector<Color>& colors) {
    if (colors.size() < static_cast<size_t>(std::max(0, bw)) * std::max(0, bh)) {
        Log::Error("Texture.SetPixels: fewer colours than pixels in the block.");
        return;
    }
    for (int j = 0; j < bh; ++j)
        for (int i = 0; i < bw; ++i) SetPixel(x + i, y + j, colors[static_cast<size_t>(j) * bw + i]);
}

std::vector<Color32> Texture::GetPixels32() const {
    std::vector<Color32> out;
    out.reserve(static_cast<size_t>(width_) * height_);
    for (int y = 0; y < height_ && !pixels_.empty(); ++y) {
        const uint8_t* row = pixels_.data() + static_cast<size_t>(height_ - 1 - y) * width_ * 4;
        for (int x = 0; x < width_; ++x) out.emplace_back(row[x * 4], row[x * 4 + 1], row[x * 4 + 2], row[x * 4 + 3]);
    }
    return out;
}

void Texture::SetPixels32(const std::vector<Color32>& colors) {
    if (colors.size() < static_cast<size_t>(width_) * height_ || pixels_.empty()) {
        Log::Error("Texture.SetPixels32: fewer colours than pixels.");
        return;
    }
    for (int y = 0; y < height_; ++y) {
        // Colours arrive bottom row first, so their row 0 goes to the last stored row.
        uint8_t* row = pixels_.data() + static_cast<size_t>(height_ - 1 - y) * width_ * 4;
        for (int x = 0; x < width_; ++x) {
            const Color32& c = colors[static_cast<size_t>(y) * width_ + x];
            row[x * 4] = c.r;
            row[x * 4 + 1] = c.g;
            row[x * 4 + 2] = c.b;
            row[x * 4 + 3] = c.a;
        }
    }
}

void Texture::Fill(Color c) {
    Color32 b = Color32::From(c);
    for (size_t i = 0; i + 3 < pixels_.size(); i += 4) {
        pixels_[i] = b.r;
        pixels_[i + 1] = b.g;
        pixels_[i + 2] = b.b;
        pixels_[i + 3] = b.a;
    }
}

// Wipes the pixels to zero, even at an unchanged size. Negative sides are refused before anything
// changes. A native texture of another size is replaced at the next Native call.
bool Texture::Reinitialize(int width, int height) {
    if (width < 0 || height < 0) return false;
    width_ = width;
    height_ = height;
    pixels_.assign(static_cast<size_t>(width) * height * 4, 0);
    readable_ = true;
    dirty_ = true;
    ++contentVersion_;
    return true;
}

void Texture::Apply(bool, bool) {
    // Pixels stay in memory even when asked to drop them: outlines and read-backs need them, and
    // a renderer made later must be able to upload again.
    dirty_ = true;
    // Differs from the dirty flag, which an upload clears: the version keeps counting, so others,
    // such as SpriteMask, can each compare it with the one they last saw.
    ++contentVersion_;
}

// Copies a block from the active render texture, or from the screen when none is active, into the
// pixels in memory. Both the source rect and the destination count y from the bottom.
void Texture::ReadPixels(Rect source, int destX, int destY, bool) {
    SDL_Renderer* r = render_detail::LiveRenderer();
    if (!r) {
        Log::Error("Texture.ReadPixels: nothing has been drawn yet (no renderer).");
        return;
    }
    RenderTexture* rt = RenderTexture::active.get();
    if (!rt) render_detail::EnsureScreenDrawn();
    SDL_Texture* from = rt ? rt->Native() : nullptr;
    int srcH = 0;
    if (rt) {
        srcH = rt->height();
    } else {
        SDL_Rect vp;
        // SDL reports the viewport of the current target, so the screen must be the target before
        // its height is asked for.
        render_detail::SetRenderTarget(nullptr);
        SDL_RenderGetViewport(r, &vp);
        srcH = vp.h;
    }
    int sx = static_cast<int>(std::lround(source.x)), sy = static_cast<int>(std::lround(source.y));
    int sw = static_cast<int>(std::lround(source.width)), sh = static_cast<int>(std::lround(source.height));
    if (sw <= 0 || sh <= 0) return;
    std::vector<uint8_t> buf(static_cast<size_t>(sw) * sh * 4);
    // SDL counts y from the top: on a target 600 high, a block at y 0 with height 100 starts at
    // 600 - 100 = 500.
    SDL_Rect rect{sx, srcH - (sy + sh), sw, sh};
    render_detail::SetRenderTarget(from);
    int rc = SDL_RenderReadPixels(r, &rect, SDL_PIXELFORMAT_RGBA32, buf.data(), sw * 4);
    // Done before the result is checked, so a failed read does not leave drawing aimed at the
    // source texture.
    render_detail::SetRenderTarget(nullptr);
    if (rc != 0) {
        Log::ErrorF("Texture.ReadPixels failed: {}", SDL_GetError());
        return;
    }
    for (int j = 0; j < sh; ++j) {
        int ty = destY + (sh - 1 - j);  // buffer rows run top to bottom
        if (ty < 0 || ty >= height_) continue;
        for (int i = 0; i < sw; ++i) {
            int tx = destX + i;
            if (tx < 0 || tx >= width_) continue;
            std::memcpy(pixels_.data() + (static_cast<size_t>(height_ - 1 - ty) * width_ + tx) * 4,
                        buf.data() + (static_cast<size_t>(j) * sw + i) * 4, 4);
        }
    }
}

// Makes or refreshes the SDL texture and returns it, or null without a renderer or with a zero
// side. The texture stays owned by this object, so callers must not destroy it or keep it past a
// resize.
SDL_Texture* Texture::Native() {
    SDL_Renderer* r = render_detail::LiveRenderer();
    if (!r || width_ <= 0 || height_ <= 0) return nullptr;
    uint64_t gen = render_detail::LiveGeneration();
    if (native_ && nativeGeneration_ != gen) native_ = nullptr;  // freed with its renderer
    // SDL textures have a fixed size, so new dimensions from LoadImage or Reinitialize need a new
    // one.
    if (native_ && (nativeWidth_ != width_ || nativeHeight_ != height_)) DropNative();
    if (!native_) {
        native_ = SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width_, height_);
        if (!native_) {
            Log::ErrorF("Could not make a texture of {}x{}: {}", width_, height_, SDL_GetError());
            return nullptr;
        }
        SDL_SetTextureBlendMode(native_, SDL_BLENDMODE_BLEND);
        nativeGeneration_ = gen;
        nativeWidth_ = width_;
        nativeHeight_ = height_;
        // Records the scale mode set on the next line, so the comparison at the end acts only when
        // filterMode asks for something else.
        nativeFilter_ = FilterMode::Bilinear;
        SDL_SetTextureScaleMode(native_, SDL_ScaleModeLinear);
        // A new SDL texture holds none of the pixels, even if they were uploaded to the one before
        // it, as after a change of renderer.
        dirty_ = true;
    }
    if (dirty_ && !pixels_.empty()) {
        SDL_UpdateTexture(native_, nullptr, pixels_.data(), width_ * 4);
        dirty_ = false;
    }
    if (nativeFilter_ != filterMode) {
        SDL_SetTextureScaleMode(native_, filterMode == FilterMode::Point ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
        nativeFilter_ = filterMode;
    }
    return native_;
}

// ---- RenderTexture ----
namespace {
// Created at first use. Its shared pointers keep released textures alive until they are taken
// again or the pool is cleared.
std::vector<std::shared_ptr<RenderTexture>>& TemporaryPool() {
    static std::vector<std::shared_ptr<RenderTexture>> pool;
    return pool;
}
}  // namespace

// Passes false to keep no pixels in memory: the content lives in the SDL texture alone and is lost
// with it.
RenderTexture::RenderTexture(int width, int height, int depth) : Texture(width, height, false), depth_(depth) {}

RenderTexture::~RenderTexture() = default;

std::shared_ptr<RenderTexture> RenderTexture::Create(int width, int height, int depth, TextureFormat) {
    return std::make_shared<RenderTexture>(width, height, depth);
}

// Takes the first pooled texture with the same width and height, else makes one. A reused texture
// may still hold what was last drawn in it; Native clears only a newly made target.
std::shared_ptr<RenderTexture> RenderTexture::GetTemporary(int width, int height, int depth) {
    auto& pool = TemporaryPool();
    for (size_t i = 0; i < pool.size(); ++i) {
        if (pool[i]->width() == width && pool[i]->height() == height) {
            // Copied before the erase, which would otherwise drop the pool's reference and could
            // destroy the texture.
            auto rt = pool[i];
            pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(i));
            return rt;
        }
    }
    return Create(width, height, depth);
}

void RenderTexture::ReleaseTemporary(const std::shared_ptr<RenderTexture>& rt) {
    if (!rt) return;
    auto& pool = TemporaryPool();
    // A texture released twice is stored once; two entries would let GetTemporary hand the same
    // one to two users.
    if (std::find(pool.begin(), pool.end(), rt) == pool.end()) pool.push_back(rt);
}

// Drops only the pool's references; a texture still held elsewhere lives on.
void RenderTexture::ClearTemporaryPool() { TemporaryPool().clear(); }

bool RenderTexture::Create() { return Native() != nullptr; }

// Gives up the SDL texture but keeps the size, so a later Native call makes a fresh, transparent
// one.
void RenderTexture::Release() { DropNative(); }

// Unlike the base version this uploads nothing: the texture is made as a render target and filled
// by drawing to it.
SDL_Texture* RenderTexture::Native() {
    SDL_Renderer* r = render_detail::LiveRenderer();
    if (!r || width_ <= 0 || height_ <= 0) return nullptr;
    uint64_t gen = render_detail::LiveGeneration();
    if (native_ && nativeGeneration_ != gen) native_ = nullptr;
    if (!native_) {
        native_ = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width_, height_);
        if (!native_) {
            Log::ErrorF("Could not make a render texture of {}x{}: {}", width_, height_, SDL_GetError());
            return nullptr;
        }
        nativeGeneration_ = gen;
        nativeWidth_ = width_;
        nativeHeight_ = height_;
        SDL_SetTextureBlendMode(native_, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(native_, SDL_ScaleModeLinear);
        nativeFilter_ = FilterMode::Bilinear;
        // A new target starts transparent, not with whatever memory held.
        SDL_Texture* prev = SDL_GetRenderTarget(r);
        SDL_SetRenderTarget(r, native_);
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(r, 0, 0, 0, 0);
        SDL_RenderClear(r);
        // Puts the earlier target back, so a texture made in the middle of other drawing does not
        // redirect what comes next.
        render_detail::SetRenderTarget(prev);
    }
    if (nativeFilter_ != filterMode) {
        SDL_SetTextureScaleMode(native_, filterMode == FilterMode::Point ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
        nativeFilter_ = filterMode;
    }
    return native_;
}

}  // namespace engine
