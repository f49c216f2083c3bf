#include "ui/win32/com.h"

#include "platform/win32/on_demand.h"

#include <objbase.h>

namespace harimo::ui::win32 {
namespace {

using platform::win32::OnDemand;

// Whether UseCom began COM on this thread, and whether it could.
enum class TComState { NotAsked, Begun, Failed };
thread_local TComState tState = TComState::NotAsked;

}  // namespace

bool UseCom() {
    if (tState == TComState::NotAsked) {
        static const auto begin = OnDemand<decltype(CoInitializeEx)>(L"ole32.dll", "CoInitializeEx");
        // S_FALSE: begun on this thread before, which is ended as often.
        tState = begin && SUCCEEDED(begin(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE))
                     ? TComState::Begun
                     : TComState::Failed;
    }
    return tState == TComState::Begun;
}

void* NewComObject(REFCLSID clsid, REFIID iid) {
    if (!UseCom()) return nullptr;
    static const auto create = OnDemand<decltype(CoCreateInstance)>(L"ole32.dll", "CoCreateInstance");
    void* object = nullptr;
    if (!create || FAILED(create(clsid, nullptr, CLSCTX_INPROC_SERVER, iid, &object))) return nullptr;
    return object;
}

void EndCom() {
    if (tState != TComState::Begun) return;
    static const auto end = OnDemand<decltype(CoUninitialize)>(L"ole32.dll", "CoUninitialize");
    if (end) end();
    tState = TComState::NotAsked;
}

}  // namespace harimo::ui::win32
