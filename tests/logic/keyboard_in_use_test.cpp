// Which variant of each keyboard is in use, on a real Mivo folder whose
// variants in keys each hold their own name (testing::MakeMivoFolder) and
// whose files in use hold "old": a file in use that is a variant's copy
// byte for byte names that variant; anything else names none.
#include "logic/keyboard_in_use.h"

#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace harimo::logic {
namespace {

using enum TKeyboardSetChoice;
using testing::WriteBytes;
namespace fs = std::filesystem;

struct TInUseCase {
    const char* name;
    std::function<void(const testing::TTempFolder&)> change;
    std::optional<TKeyboardSetChoice> hiragana, letter;
};
void PrintTo(const TInUseCase& row, std::ostream* out) { *out << row.name; }

// The file in use `base`.cfg made a copy of its variant `digit`.
void Installed(const testing::TTempFolder& f, const std::string& base, const char* digit) {
    WriteBytes(f / (base + ".cfg"), testing::ReadBytes(f / ("keys/" + base + digit + ".cfg")));
}
void Letters(const testing::TTempFolder& f, const char* digit) {
    for (const char* base : {"半角小文字", "半角大文字", "全角小文字", "全角大文字"}) Installed(f, base, digit);
}

const TInUseCase kInUse[] = {
    {"NoneInstalled", {}, std::nullopt, std::nullopt},
    {"BothInstalled",
     [](const auto& f) {
         Installed(f, "ひらがな", "３");
         Letters(f, "２");
     },
     ksType3, ksType2},
    {"ThreeLetterFilesOfFour",
     [](const auto& f) {
         Letters(f, "４");
         WriteBytes(f / "全角大文字.cfg", "edited");
     },
     std::nullopt, std::nullopt},
    {"LetterFilesOfTwoVariants",
     [](const auto& f) {
         Letters(f, "１");
         Installed(f, "半角大文字", "２");
     },
     std::nullopt, std::nullopt},
    {"TwoVariantsTheSame",
     [](const auto& f) {
         WriteBytes(f / "keys/ひらがな２.cfg", "the same");
         WriteBytes(f / "keys/ひらがな４.cfg", "the same");
         WriteBytes(f / "ひらがな.cfg", "the same");
     },
     ksType2, std::nullopt},
    {"AFileInUseMissing",
     [](const auto& f) {
         Installed(f, "ひらがな", "１");
         fs::remove(f.path() / testing::PathOf("ひらがな.cfg"));
     },
     std::nullopt, std::nullopt},
    {"AVariantMissingEqualsNothing",
     [](const auto& f) {
         fs::remove(f.path() / testing::PathOf("keys/ひらがな１.cfg"));
         WriteBytes(f / "ひらがな.cfg", "");
     },
     std::nullopt, std::nullopt},
    {"AFolderInAFilesPlace",
     [](const auto& f) {
         fs::remove(f.path() / testing::PathOf("ひらがな.cfg"));
         fs::create_directory(f.path() / testing::PathOf("ひらがな.cfg"));
     },
     std::nullopt, std::nullopt},
};

class KeyboardInUse : public ::testing::TestWithParam<TInUseCase> {};

TEST_P(KeyboardInUse, IsTheVariantWhoseFilesAreThoseInUse) {
    testing::TTempFolder folder;
    testing::MakeMivoFolder(folder);
    if (GetParam().change) GetParam().change(folder);
    EXPECT_EQ(VariantInUse(folder.Utf8(), TLayoutKeyboard::Hiragana), GetParam().hiragana);
    EXPECT_EQ(VariantInUse(folder.Utf8(), TLayoutKeyboard::Letter), GetParam().letter);
}

INSTANTIATE_TEST_SUITE_P(KeyboardInUse, KeyboardInUse, ::testing::ValuesIn(kInUse),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace harimo::logic
