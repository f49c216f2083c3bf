// The wizard's core over a dialog that records what it is asked, on a
// temporary Mivo folder, with the window shown: the tests' way to drive the
// core as a window would.
#pragma once

#include "support/recording_dialog.h"
#include "support/temp_folder.h"
#include "wizard/wizard_core.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>

namespace harimo::wizard {

class CoreFixture : public ::testing::Test {
protected:
    testing::TTempFolder folder;
    testing::TRecordingDialog dialog;
    TPressGuard guard;
    TWizardCore core{dialog, guard, folder.Utf8()};

    void SetUp() override {
        core.FormCreate();
        core.Start();
    }
    // A click on the focused control, as the window reports it.
    void Press(const std::string& control) {
        dialog.focus = &dialog.Row(control);
        core.Click(dialog.Row(control));
    }
    // The environment path, from the start, up to `page`.
    void GoTo(logic::TPage page) {
        dialog.Check("RadioButton2");
        for (const char* button : {"BtnNext1", "Button4", "Button5", "Button6", "Button7", "Button8", "Button9"}) {
            if (core.ShownPage() == page) return;
            Press(button);
        }
        ASSERT_EQ(core.ShownPage(), page);
    }
    const form::TControlDef& R(std::string_view name) const { return dialog.Row(name); }
    // The index of the first call in `dialog.calls` equal to `call` (or the end).
    std::ptrdiff_t At(const std::string& call) const {
        return std::find(dialog.calls.begin(), dialog.calls.end(), call) - dialog.calls.begin();
    }
    bool Called(const std::string& call) const { return At(call) < static_cast<std::ptrdiff_t>(dialog.calls.size()); }
};

}  // namespace harimo::wizard
