/*
 * Reads the desktop's animations switch from the XSETTINGS data that the settings manager of the
 * current X screen keeps on its window. DesktopAsksForLessMotion takes Qt's XCB connection and the
 * screen number from DISPLAY. XSettingsOf finds the window that owns the screen's settings
 * selection and fetches its property bytes, and XSettingsInteger walks those bytes for one integer
 * setting. Every failure along the way gives an empty result, which counts as motion allowed.
 */
#include "ui/qt/motion.h"

#include <QGuiApplication>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace harimo::ui::qt {
namespace {

// xcb hands each reply over in memory from malloc, so the caller releases it with free; TReply
// does that when it goes out of scope.
struct TFree {
    void operator()(void* reply) const { std::free(reply); }
};
template <typename T> using TReply = std::unique_ptr<T, TFree>;

// The atom is only looked up, not created, so a name the server does not know gives XCB_ATOM_NONE;
// so does a failed request.
xcb_atom_t Atom(xcb_connection_t* connection, const std::string& name) {
    const TReply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 1, static_cast<std::uint16_t>(name.size()), name.data()), nullptr));
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

// The settings of the manager of screen `screen`, as its window holds them.
std::string XSettingsOf(xcb_connection_t* connection, int screen) {
    // One selection per screen, such as "_XSETTINGS_S0" for screen 0.
    const xcb_atom_t selection = Atom(connection, "_XSETTINGS_S" + std::to_string(screen));
    const xcb_atom_t settings = Atom(connection, "_XSETTINGS_SETTINGS");
    if (selection == XCB_ATOM_NONE || settings == XCB_ATOM_NONE) return {};
    const TReply<xcb_get_selection_owner_reply_t> owner(
        xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, selection), nullptr));
    if (!owner || owner->owner == XCB_WINDOW_NONE) return {};
    const TReply<xcb_get_property_reply_t> property(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, owner->owner, settings, settings, 0, 1 << 16), nullptr));
    // Only 8-bit data is read as bytes; any other format leaves the string empty.
    if (!property || property->format != 8) return {};
    return {static_cast<const char*>(xcb_get_property_value(property.get())),
            static_cast<std::size_t>(xcb_get_property_value_length(property.get()))};
}

}  // namespace

// The property's layout, as settings managers write it: a byte order byte,
// three unused, the serial, the number of settings, then each setting: its
// type (0 integer, 1 string, 2 colour), one unused byte, the name's length,
// the name padded to four bytes, the serial of its last change, its value.
std::optional<std::int32_t> XSettingsInteger(std::string_view property, std::string_view name) {
    // Twelve bytes is the header alone: the byte order byte, three unused bytes, the serial and
    // the count.
    if (property.size() < 12) return std::nullopt;
    const bool bigEndian = property[0] != 0;  // MSBFirst is 1, LSBFirst 0
    std::size_t at = 0;
    // Reads an unsigned integer of `bytes` bytes in the property's byte order and moves `at` past
    // it; past the end it fails without moving. For example, the little-endian bytes 01 00 read as
    // 1.
    const auto card = [&](std::size_t bytes) -> std::optional<std::uint32_t> {
        if (at + bytes > property.size()) return std::nullopt;
        std::uint32_t value = 0;
        for (std::size_t i = 0; i < bytes; ++i) {
            const auto byte = static_cast<std::uint8_t>(property[at + (bigEndian ? i : bytes - 1 - i)]);
            value = value << 8 | byte;
        }
        at += bytes;
        return value;
    };
    // Rounds up to a multiple of four: 5 gives 8, and 8 stays 8.
    const auto padded = [](std::size_t n) { return (n + 3) / 4 * 4; };
    // Skips the byte order byte, the unused bytes and the serial.
    at = 8;
    const auto count = card(4);
    if (!count) return std::nullopt;
    for (std::uint32_t i = 0; i < *count; ++i) {
        const auto type = card(1);
        at += 1;
        const auto length = card(2);
        // The name and its padding must fit before substr is taken.
        if (!type || !length || at + padded(*length) > property.size()) return std::nullopt;
        const std::string_view settingName = property.substr(at, *length);
        at += padded(*length);
        if (!card(4)) return std::nullopt;  // the serial of its last change
        switch (*type) {
        case 0: {
            const auto value = card(4);
            if (!value) return std::nullopt;
            // The first integer setting of that name wins, its unsigned bits taken as signed.
            if (settingName == name) return static_cast<std::int32_t>(*value);
            break;
        }
        case 1: {
            const auto bytes = card(4);
            if (!bytes || at + padded(*bytes) > property.size()) return std::nullopt;
            at += padded(*bytes);
            break;
        }
        // A colour is eight bytes; it is not checked here, but any later read past the end fails.
        case 2: at += 8; break;
        // An unknown type has no known size, so the settings after it cannot be found.
        default: return std::nullopt;
        }
    }
    return std::nullopt;
}

bool DesktopAsksForLessMotion() {
    xcb_connection_t* connection = nullptr;
    int screen = 0;
    if (const auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr) {
        connection = x11->connection();
        if (const char* display = std::getenv("DISPLAY")) {
            // The screen number of the display's name (":0.1" -> 1).
            if (const char* dot = std::strrchr(display, '.'); dot && dot > std::strrchr(display, ':'))
                screen = std::atoi(dot + 1);
        }
    }
    if (!connection) return false;
    const std::optional<std::int32_t> animations =
        XSettingsInteger(XSettingsOf(connection, screen), "Gtk/EnableAnimations");
    // The answer is yes only when the setting is present and exactly 0.
    return animations && *animations == 0;
}

}  // namespace harimo::ui::qt
