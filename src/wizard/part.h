// What every part of the wizard's core works with: the window's
// primitives, the press guard that sees every press first, and the rows by
// their part in the core. A part keeps its own state beside them.
#pragma once

#include "wizard/dialog.h"
#include "wizard/press_guard.h"
#include "wizard/roles.h"

namespace harimo::wizard {

struct TPartContext {
    TDialog& dialog;
    TPressGuard& guard;
    const TRoles& roles;
};

class TPart {
protected:
    explicit TPart(const TPartContext& context)
        : dialog_(context.dialog), guard_(context.guard), roles_(context.roles) {}

    TDialog& dialog_;
    TPressGuard& guard_;
    const TRoles& roles_;
};

}  // namespace harimo::wizard
