/*
 * Maps a language name to the three folder names of its pack by exact comparison.
 */
#include "src/boot/LanguageFolders.h"

namespace Quarn {

LanguageFolders LanguageFolders::ForLanguage(std::string_view language, LanguageFolders current) {
    if (language == "Chinese") return {"Chinese-Audio", "Chinese-Image", "Chinese-Video"};
    if (language == "TraditionalChinese")
        return {"Chinese-Audio", "TraditionalChinese-Image", "TraditionalChinese-Video"};
    // Voices are chosen apart from pictures: this variant pairs Japanese audio with the Chinese
    // image and video folders.
    if (language == "ChineseJapanese") return {"Japanese-Audio", "Chinese-Image", "Chinese-Video"};
    if (language == "TraditionalJapanese")
        return {"Japanese-Audio", "TraditionalChinese-Image", "TraditionalChinese-Video"};
    if (language == "Japanese") return Japanese();
    return current;
}

}  // namespace Quarn
