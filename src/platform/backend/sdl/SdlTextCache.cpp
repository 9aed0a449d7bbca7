/*
 * Turns text into white textures, one set per distinct text, size, weight, outline and wrap width,
 * and holds them between frames. Get wraps a text into lines and renders each with a font that
 * Font opens from file bytes read once at construction; FitSize measures with the same fonts. The
 * software renderer also keeps each line's pixels, from which Composed gets copies with the tints
 * in them. The shared counter frame_ stamps what is used, and EndFrame, called once per frame,
 * trims by those stamps and then advances it.
 */
#include "platform/backend/sdl/SdlTextCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdlib>
#include <optional>

#include "platform/backend/sdl/SdlSurfaces.h"
#include "platform/backend/shared/TextWrap.h"
#include "platform/core/Log.h"
#include "platform/files/FileSystem.h"

namespace kickvale {
namespace {

constexpr const char* kPackage = "fonts-dejavu-core";

// Folders in order of preference: a copy in KICKVALE_FONTS wins over the system ones. A variable
// set to nothing counts as unset.
std::vector<std::string> FontFolders() {
    std::vector<std::string> folders;
    if (const char* own = std::getenv("KICKVALE_FONTS"); own && *own) folders.emplace_back(own);
    folders.emplace_back("/usr/share/fonts/truetype/dejavu");
    folders.emplace_back("/usr/local/share/fonts/truetype/dejavu");
    return folders;
}

// The bytes of the first readable copy of the font file; empty when there is none.
std::string ReadFont(const FileSystem& files, const char* file) {
    for (const std::string& folder : FontFolders()) {
        if (std::optional<std::string> bytes = files.ReadFile(folder + "/" + file)) {
            if (!bytes->empty()) return std::move(*bytes);
        }
    }
    return {};
}

}  // namespace

SdlTextCache::SdlTextCache(SDL_Renderer* renderer, bool software, FileSystem& files)
    : renderer_(renderer), software_(software) {
    if (TTF_Init() != 0) {
        Log::Write(std::string("Text will not be drawn: the font library did not start (") +
                   TTF_GetError() + ")");
        return;
    }
    // Remembered so that the destructor calls TTF_Quit only to match a TTF_Init that succeeded.
    ttfStarted_ = true;
    regularBytes_ = ReadFont(files, "DejaVuSans.ttf");
    boldBytes_ = ReadFont(files, "DejaVuSans-Bold.ttf");
    if (regularBytes_.empty()) {
        Log::Write(std::string("Text will not be drawn: DejaVuSans.ttf was not found in "
                               "/usr/share/fonts/truetype/dejavu; install the ") +
                   kPackage + " package");
        // Bold without regular is given up too, so bold bytes are only ever held beside regular
        // ones.
        boldBytes_.clear();
    } else if (boldBytes_.empty()) {
        // Without a bold file, bold text is drawn in the regular weight.
        boldBytes_ = regularBytes_;
    }
}

SdlTextCache::~SdlTextCache() {
    Clear();
    // Fonts have to be closed before TTF_Quit, and while the byte strings they read from still
    // exist; those members outlive this body.
    for (auto& [key, font] : fonts_) {
        if (font.font) TTF_CloseFont(font.font);
    }
    fonts_.clear();
    if (ttfStarted_) TTF_Quit();
}

void SdlTextCache::Free(Line& line) {
    if (line.fill) SDL_DestroyTexture(line.fill);
    if (line.outline) SDL_DestroyTexture(line.outline);
    if (line.fillPixels) SDL_FreeSurface(line.fillPixels);
    if (line.outlinePixels) SDL_FreeSurface(line.outlinePixels);
    // The reset clears the pointers, so freeing a line twice does no harm, and it lets go of the
    // composed copies. It also zeroes the sizes that BytesOf counts with.
    line = Line();
}

void SdlTextCache::Clear() {
    for (auto& [key, block] : blocks_) {
        for (Line& line : block->lines) Free(line);
    }
    blocks_.clear();
    fits_.clear();
}

// Finds or opens a font. The outline is part of the key because it is a setting of the opened
// font, so outlined and plain text never switch one font back and forth. A failed open is stored
// as null, so it is logged once and not retried while the entry stays.
TTF_Font* SdlTextCache::Font(int pixelSize, bool bold, int outline) {
    const FontKey key{pixelSize, bold, outline};
    if (auto it = fonts_.find(key); it != fonts_.end()) {
        it->second.lastUsed = frame_;
        return it->second.font;
    }
    const std::string& bytes = bold ? boldBytes_ : regularBytes_;
    // SDL_RWFromConstMem does not copy: the font goes on reading from bytes, which must stay
    // unchanged while it is open. The 1 makes SDL_ttf close the stream, not the bytes.
    TTF_Font* font =
        bytes.empty()
            ? nullptr
            : TTF_OpenFontRW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1,
                             pixelSize);
    if (!font) {
        Log::Write(std::string("Font could not be opened: ") + TTF_GetError());
    } else {
        TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
        if (outline > 0) TTF_SetFontOutline(font, outline);
    }
    fonts_.emplace(key, OpenFont{font, frame_});
    return font;
}

// Renders in white, so that multiplying by a tint gives exactly that tint. Width and height are
// left alone when rendering fails. With keep, the surface passes to the caller, who must free it.
SDL_Texture* SdlTextCache::Render(TTF_Font* font, const std::string& line, int& width, int& height,
                                  SDL_Surface** keep) {
    const SDL_Color white{255, 255, 255, 255};
    SDL_Surface* surface = TTF_RenderUTF8_Blended(font, line.c_str(), white);
    if (!surface) return nullptr;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
    width = surface->w;
    height = surface->h;
    // InArgb8888 may free the surface and return another, or null, so the texture and the size are
    // taken first.
    if (keep) surface = InArgb8888(surface);
    if (keep && surface) {
        *keep = surface;
    } else if (surface) {
        SDL_FreeSurface(surface);
    }
    if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return texture;
}

// The outline goes in as the first layer and the fill after it. Null for lines without kept
// pixels, such as empty ones or those of a GPU renderer.
SDL_Texture* SdlTextCache::Composed(const Line& line, Tint fill, Tint outline,
                                    const std::uint32_t** pixels) {
    if (!line.fillPixels || !line.composed) return nullptr;
    SdlTintedCopies::Layer layers[2];
    std::size_t count = 0;
    if (line.outlinePixels) layers[count++] = {line.outlinePixels, outline};
    layers[count++] = {line.fillPixels, fill};
    return line.composed->Get(renderer_, std::span(layers, count), frame_, pixels);
}

// The block belongs to the cache and may go at any EndFrame or Clear, so ask again each frame
// instead of keeping the pointer; asking is also what marks it as used.
const SdlTextCache::Block* SdlTextCache::Get(const std::string& text, int pixelSize, bool bold,
                                             int outline, int wrapWidth) {
    if (!HasFont() || text.empty() || pixelSize <= 0) return nullptr;
    BlockKey key{text, pixelSize, bold, outline, wrapWidth};
    if (auto it = blocks_.find(key); it != blocks_.end()) {
        it->second->lastUsed = frame_;
        return it->second.get();
    }
    TTF_Font* font = Font(pixelSize, bold, 0);
    // Opening a second font cannot close the first, as fonts are only closed in EndFrame and the
    // destructor. If this one fails, the lines are made without outlines.
    TTF_Font* outlineFont = outline > 0 ? Font(pixelSize, bold, outline) : nullptr;
    if (!font) return nullptr;

    auto block = std::make_unique<Block>();
    block->lastUsed = frame_;
    block->lineSkip = TTF_FontLineSkip(font);
    const auto measure = [font](std::string_view s) {
        int w = 0;
        int h = 0;
        // SDL_ttf needs a terminated string, which a string_view does not promise, hence the copy.
        TTF_SizeUTF8(font, std::string(s).c_str(), &w, &h);
        return w;
    };
    for (const std::string& lineText : TextWrap::Lines(text, wrapWidth, measure)) {
        Line line;
        // An empty line stays in the block without textures, so the lines after it keep their
        // places.
        if (!lineText.empty()) {
            line.fill = Render(font, lineText, line.width, line.height,
                               software_ ? &line.fillPixels : nullptr);
            if (outlineFont) {
                line.outline = Render(outlineFont, lineText, line.outlineWidth, line.outlineHeight,
                                      software_ ? &line.outlinePixels : nullptr);
            }
            if (software_) line.composed = std::make_unique<SdlTintedCopies>();
        }
        block->lines.push_back(std::move(line));
    }
    const Block* result = block.get();
    blocks_.emplace(std::move(key), std::move(block));
    return result;
}

// A 100x20 fill takes 8000 bytes, doubled when its pixels are kept; a 104x24 outline takes 9984,
// doubled likewise. One composed copy counts at the outline's size, giving 16000 + 19968 + 9984 =
// 45952.
std::size_t SdlTextCache::BytesOf(const Block& block) {
    std::size_t bytes = 0;
    for (const Line& line : block.lines) {
        const std::size_t fill = static_cast<std::size_t>(line.width) * line.height * 4;
        const std::size_t outline =
            static_cast<std::size_t>(line.outlineWidth) * line.outlineHeight * 4;
        if (line.fill) bytes += fill;
        if (line.fillPixels) bytes += fill;
        if (line.outline) bytes += outline;
        if (line.outlinePixels) bytes += outline;
        if (line.composed) bytes += line.composed->Count() * (line.outline ? outline : fill);
    }
    return bytes;
}

std::size_t SdlTextCache::HeldBytes() const {
    std::size_t bytes = 0;
    for (const auto& [key, block] : blocks_) bytes += BytesOf(*block);
    return bytes;
}

void SdlTextCache::KeepToBudget() {
    std::size_t held = HeldBytes();
    if (held <= budget_) return;
    // Erasing from a map leaves iterators to its other elements valid, so they can be collected
    // and sorted first.
    std::vector<std::map<BlockKey, std::unique_ptr<Block>>::iterator> unused;
    for (auto it = blocks_.begin(); it != blocks_.end(); ++it) {
        // Blocks of the frame just drawn are spared, even if they alone pass the budget.
        if (it->second->lastUsed < frame_) unused.push_back(it);
    }
    std::sort(unused.begin(), unused.end(), [](const auto& a, const auto& b) {
        return a->second->lastUsed < b->second->lastUsed;
    });
    for (auto it : unused) {
        if (held <= budget_) break;
        // Subtracted before Free, which zeroes the sizes.
        held -= BytesOf(*it->second);
        for (Line& line : it->second->lines) Free(line);
        blocks_.erase(it);
    }
}

int SdlTextCache::FitSize(const std::string& text, int pixelSize, int minPixelSize, bool bold,
                          int maxWidth) {
    if (!HasFont() || text.empty()) return pixelSize;
    const FitKey key{text, pixelSize, minPixelSize, bold, maxWidth};
    if (auto it = fits_.find(key); it != fits_.end()) return it->second;
    // A clock or a score changes its text every so often: forget old fits now and then.
    if (fits_.size() >= kMaxFits) fits_.clear();
    const auto measure = [this, bold](int size, std::string_view line) {
        TTF_Font* font = Font(size, bold, 0);
        int w = 0;
        int h = 0;
        // A font that does not open measures every line as zero wide.
        if (font) TTF_SizeUTF8(font, std::string(line).c_str(), &w, &h);
        return w;
    };
    const int fitted = TextWrap::FitSize(text, maxWidth, pixelSize, minPixelSize, measure);
    fits_.emplace(key, fitted);
    return fitted;
}

void SdlTextCache::CloseOldFonts() {
    while (fonts_.size() > kMaxFonts) {
        auto oldest = std::min_element(
            fonts_.begin(), fonts_.end(),
            [](const auto& a, const auto& b) { return a.second.lastUsed < b.second.lastUsed; });
        // If even the oldest font was used in this frame, all were, so more than kMaxFonts may
        // stay open.
        if (oldest->second.lastUsed == frame_) return;
        if (oldest->second.font) TTF_CloseFont(oldest->second.font);
        fonts_.erase(oldest);
    }
}

void SdlTextCache::EndFrame() {
    // Both trims compare with the frame just drawn, so they come before the increment. A block
    // drawn in frame 7 is stamped 7 and kept while frame_ is 7; counted up first, 7 < 8 would make
    // it droppable.
    KeepToBudget();
    CloseOldFonts();
    ++frame_;
    // The full sweep runs every 60th frame, so an unused block can outlast kKeepFrames by up to 59
    // frames.
    if (frame_ % 60 != 0) return;
    for (auto it = blocks_.begin(); it != blocks_.end();) {
        if (frame_ - it->second->lastUsed > kKeepFrames) {
            for (Line& line : it->second->lines) Free(line);
            it = blocks_.erase(it);
        } else {
            // A block still in use can hold copies in tints no longer drawn; those age separately.
            for (Line& line : it->second->lines) {
                if (line.composed) line.composed->Drop(frame_, kKeepFrames);
            }
            ++it;
        }
    }
}

}  // namespace kickvale
