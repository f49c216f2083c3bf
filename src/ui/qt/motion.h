// Whether the desktop asks programs for less motion on the screen. GNOME,
// Xfce, MATE and Cinnamon publish their "animations" switch to X clients
// through XSETTINGS (Gtk/EnableAnimations, 0 for off), which Qt 6.4 does
// not read; it is read here from the settings manager's window, each time
// it is asked, so that a change made meanwhile counts. Without a settings
// manager, or on a display that is not X (Wayland without Xwayland), the
// desktop has not asked: motion is allowed.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace harimo::ui::qt {

bool DesktopAsksForLessMotion();

// The integer setting `name` in the bytes of an _XSETTINGS_SETTINGS
// property; nothing when it is not there or the bytes are not well formed.
std::optional<std::int32_t> XSettingsInteger(std::string_view property, std::string_view name);

}  // namespace harimo::ui::qt
