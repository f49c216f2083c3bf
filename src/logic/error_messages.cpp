#include "logic/error_messages.h"

namespace harimo::logic {
namespace {

std::string ErrorText(platform::TErrorCode code) {
    switch (code) {
    case 2: return "ファイルが見つかりません";
    case 3: return "不正なファイル名です";
    case 4: return "オープンしたファイルが多すぎます";
    case 5: return "ファイルへのアクセスが拒否されました";
    case 100: return "ファイルの末尾以降を読み込みました";
    case 101: return "ディスクがいっぱいです";
    case 106: return "入力値が数値ではありません";
    default: return "I/O エラー (" + std::to_string(code) + ")";
    }
}

}  // namespace

std::string ErrorMessage(platform::TErrorCode code) {
    std::string text = ErrorText(code);
    // Compare the last character's first byte. In UTF-8, as in code page 932,
    // every non-ASCII character starts with a byte above 0x7F, so the result
    // is the same as comparing the code page 932 text.
    std::size_t last = text.size() - 1;
    while (last > 0 && (static_cast<unsigned char>(text[last]) & 0xC0) == 0x80) --last;
    if (static_cast<unsigned char>(text[last]) > static_cast<unsigned char>('.')) text += '.';
    return text;
}

}  // namespace harimo::logic
