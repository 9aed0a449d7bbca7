#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "platform/backend/sdl/SdlTintedCopies.h"
#include "platform/files/FileSystem.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace kickvale {

// Text rendered to textures with the DejaVu fonts, wrapped into lines. Textures are white; the
// renderer tints them, so a fading or recoloured label reuses its textures. Blocks not drawn for
// a few seconds are dropped (a clock renders a new one every second), and past a budget the
// blocks used least recently (never those of the frame just drawn). For the software renderer
// a tinted line, or one with an outline, is also kept composed in its colours, so it is drawn
// with one plain copy.
class SdlTextCache {
public:
    using Tint = SdlTintedCopies::Tint;
    static constexpr std::size_t kDefaultBudgetBytes = 4u << 20;
    struct Line {
        SDL_Texture* fill = nullptr;     // null for an empty line
        SDL_Texture* outline = nullptr;  // null without an outline
        int width = 0;
        int height = 0;
        int outlineWidth = 0;
        int outlineHeight = 0;
        // Software: the white pixels of fill and outline, and the line composed in colours.
        SDL_Surface* fillPixels = nullptr;
        SDL_Surface* outlinePixels = nullptr;
        std::unique_ptr<SdlTintedCopies> composed;
    };
    struct Block {
        std::vector<Line> lines;
        int lineSkip = 0;
        std::uint64_t lastUsed = 0;
    };

    // Reads the fonts through files; without them (logged once) every Get returns null.
    SdlTextCache(SDL_Renderer* renderer, bool software, FileSystem& files = FileSystem::Disk());
    ~SdlTextCache();
    SdlTextCache(const SdlTextCache&) = delete;
    SdlTextCache& operator=(const SdlTextCache&) = delete;

    bool HasFont() const { return !regularBytes_.empty(); }

    // Sizes in output pixels; wrapWidth <= 0 breaks only at newlines; outline 0: none.
    const Block* Get(const std::string& text, int pixelSize, bool bold, int outline, int wrapWidth);
    // The pixel size from pixelSize down to minPixelSize at which text fits maxWidth on one line
    // (TextWrap::FitSize); pixelSize without fonts.
    int FitSize(const std::string& text, int pixelSize, int minPixelSize, bool bold, int maxWidth);
    // Software: the line's fill tinted over its outline (if it has one) tinted, in one texture
    // of the outline's size (else the fill's), to be copied without mods; null when the line
    // keeps no pixels or no texture can be made. Its pixels (ARGB8888, rows of its width) go to
    // pixels when asked for.
    SDL_Texture* Composed(const Line& line, Tint fill, Tint outline,
                          const std::uint32_t** pixels = nullptr);

    // Called once per presented frame.
    void EndFrame();
    void Clear();
    std::size_t BlockCount() const { return blocks_.size(); }
    // The pixels' bytes of every block held: textures, kept pixels and composed copies.
    std::size_t HeldBytes() const;
    void SetBudget(std::size_t bytes) { budget_ = bytes; }

    static constexpr std::uint64_t kKeepFrames = 300;
    static constexpr std::size_t kMaxFits = 512;
    // Fonts kept open, beyond those of the frame just drawn: each size of each face costs
    // FreeType and HarfBuzz about 200 KB, and fitting a line tries many sizes.
    static constexpr std::size_t kMaxFonts = 8;
    std::size_t FontCount() const { return fonts_.size(); }

private:
    using FontKey = std::tuple<int, bool, int>;  // size, bold, outline
    using BlockKey = std::tuple<std::string, int, bool, int, int>;
    using FitKey = std::tuple<std::string, int, int, bool, int>;  // text, size, min, bold, width

    TTF_Font* Font(int pixelSize, bool bold, int outline);
    SDL_Texture* Render(TTF_Font* font, const std::string& line, int& width, int& height,
                        SDL_Surface** keep);
    static void Free(Line& line);
    static std::size_t BytesOf(const Block& block);
    void KeepToBudget();
    // Closes the fonts used least recently, not in this frame, beyond kMaxFonts.
    void CloseOldFonts();

    SDL_Renderer* renderer_ = nullptr;
    bool software_ = false;
    bool ttfStarted_ = false;
    // The font files' bytes: the fonts read from them as long as they are open.
    std::string regularBytes_;
    std::string boldBytes_;
    struct OpenFont {
        TTF_Font* font = nullptr;  // null: it could not be opened
        std::uint64_t lastUsed = 0;
    };
    std::map<FontKey, OpenFont> fonts_;
    std::map<BlockKey, std::unique_ptr<Block>> blocks_;
    std::size_t budget_ = kDefaultBudgetBytes;
    std::map<FitKey, int> fits_;
    std::uint64_t frame_ = 0;
};

}  // namespace kickvale
