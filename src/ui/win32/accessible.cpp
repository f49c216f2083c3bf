#include "ui/win32/accessible.h"

#include "platform/win32/on_demand.h"
#include "ui/win32/com.h"

#include <initguid.h>
#include <commctrl.h>
#include <oleacc.h>
#include <uiautomationcore.h>

#include <algorithm>
#include <cwchar>
#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace harimo::ui::win32 {
namespace {

using harimo::platform::win32::OnDemand;
using TSharedFacts = std::shared_ptr<const TAccessibleFacts>;

// No exception may leave a function that Windows or a COM client calls.
template <typename TFunction> HRESULT Guarded(TFunction&& function) noexcept {
    try {
        return function();
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    } catch (...) {
        return E_FAIL;
    }
}

// oleaut32's strings and variants, taken from it when first used rather than
// imported: they are used only once a screen reader asks or a page is
// announced, and oleacc.dll, loaded then, has it loaded already.
BSTR NewString(const wchar_t* text, std::size_t length) {
    static const auto make = OnDemand<decltype(SysAllocStringLen)>(L"oleaut32.dll", "SysAllocStringLen");
    return make ? make(text, static_cast<UINT>(length)) : nullptr;
}
void FreeString(BSTR text) {
    static const auto release = OnDemand<decltype(SysFreeString)>(L"oleaut32.dll", "SysFreeString");
    if (text && release) release(text);
}
std::size_t LengthOf(BSTR text) {
    static const auto length = OnDemand<decltype(SysStringLen)>(L"oleaut32.dll", "SysStringLen");
    return text && length ? length(text) : 0;
}
// VariantInit's whole work.
void InitVariant(VARIANT* variant) { variant->vt = VT_EMPTY; }
void ClearVariant(VARIANT* variant) {
    static const auto clear = OnDemand<decltype(VariantClear)>(L"oleaut32.dll", "VariantClear");
    if (clear) clear(variant);
}

VARIANT Self() {
    VARIANT self;
    InitVariant(&self);
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    return self;
}

bool IsSelf(const VARIANT& child) { return child.vt == VT_I4 && child.lVal == CHILDID_SELF; }

HRESULT Answer(const std::wstring& text, BSTR* answer) {
    *answer = nullptr;
    if (text.empty()) return S_FALSE;
    *answer = NewString(text.data(), text.size());
    return *answer ? S_OK : E_OUTOFMEMORY;
}

HRESULT Answer(LONG number, VARIANT* answer) {
    InitVariant(answer);
    answer->vt = VT_I4;
    answer->lVal = number;
    return S_OK;
}

std::wstring TextOf(IAccessible* object, HRESULT (STDMETHODCALLTYPE IAccessible::*get)(VARIANT, BSTR*)) {
    BSTR text = nullptr;
    std::wstring result;
    if ((object->*get)(Self(), &text) == S_OK && text) result.assign(text, LengthOf(text));
    FreeString(text);
    return result;
}

LONG NumberOf(IAccessible* object, HRESULT (STDMETHODCALLTYPE IAccessible::*get)(VARIANT, VARIANT*)) {
    VARIANT answer;
    InitVariant(&answer);
    const LONG number = SUCCEEDED((object->*get)(Self(), &answer)) && answer.vt == VT_I4 ? answer.lVal : 0;
    ClearVariant(&answer);
    return number;
}

// Whether the standard object says everything the facts say.
bool TellsAll(IAccessible* standard, const TAccessibleFacts& facts) {
    if (facts.role && NumberOf(standard, &IAccessible::get_accRole) != facts.role) return false;
    if (facts.name && TextOf(standard, &IAccessible::get_accName) != facts.name()) return false;
    if (facts.description && TextOf(standard, &IAccessible::get_accDescription) != facts.description()) return false;
    if (facts.value && TextOf(standard, &IAccessible::get_accValue) != facts.value()) return false;
    if (facts.state) {
        const LONG bits = facts.state();
        if ((NumberOf(standard, &IAccessible::get_accState) & bits) != bits) return false;
    }
    return true;
}

// A COM object is deleted by its own Release, never through one of its
// interfaces, which have no virtual destructor by design.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"

// A COM object of the interfaces given, counting its references; it is
// deleted when the last goes.
template <typename... TInterfaces> class TComObject : public TInterfaces... {
public:
    ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(InterlockedIncrement(&references_)); }
    ULONG STDMETHODCALLTYPE Release() override {
        const LONG left = InterlockedDecrement(&references_);
        if (left == 0) delete this;
        return static_cast<ULONG>(left);
    }

protected:
    TComObject() = default;
    virtual ~TComObject() = default;

private:
    LONG references_ = 1;
};

// The standard object of a window's client area with what the facts say in
// place of its own answers; everything else (children, location, focus,
// actions) is the standard object's. Its children are offered through
// IEnumVARIANT as the standard object offers them, which is how
// AccessibleChildren reads them; IOleWindow tells its window.
class TAccessible final : public TComObject<IAccessible, IEnumVARIANT, IOleWindow> {
public:
    TAccessible(HWND window, IAccessible* standard, TSharedFacts facts)
        : window_(window), standard_(standard), facts_(std::move(facts)) {
        standard_->AddRef();
        if (FAILED(standard_->QueryInterface(__uuidof(IEnumVARIANT), reinterpret_cast<void**>(&children_))))
            children_ = nullptr;
    }
    ~TAccessible() override {
        if (children_) children_->Release();
        standard_->Release();
    }
    TAccessible(const TAccessible&) = delete;
    TAccessible& operator=(const TAccessible&) = delete;

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
        if (!object) return E_POINTER;
        if (iid == __uuidof(IUnknown) || iid == __uuidof(IDispatch) || iid == __uuidof(IAccessible)) {
            *object = static_cast<IAccessible*>(this);
        } else if (iid == __uuidof(IEnumVARIANT) && children_) {
            *object = static_cast<IEnumVARIANT*>(this);
        } else if (iid == __uuidof(IOleWindow)) {
            *object = static_cast<IOleWindow*>(this);
        } else {
            *object = nullptr;
            return E_NOINTERFACE;
        }
        AddRef();
        return S_OK;
    }

    // IDispatch: screen readers call IAccessible directly; no type
    // information is offered.
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
        if (!count) return E_POINTER;
        *count = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
        return E_NOTIMPL;
    }

    // IAccessible: what the facts say of the object itself; the rest as the
    // standard object has it.
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
        if (!Told(child, facts_->name)) return standard_->get_accName(child, name);
        return Guarded([&] { return Answer(facts_->name(), name); });
    }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override {
        if (!Told(child, facts_->description)) return standard_->get_accDescription(child, description);
        return Guarded([&] { return Answer(facts_->description(), description); });
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
        if (!Told(child, facts_->value)) return standard_->get_accValue(child, value);
        return Guarded([&] { return Answer(facts_->value(), value); });
    }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
        if (!IsSelf(child) || !facts_->role || !IsWindow(window_)) return standard_->get_accRole(child, role);
        return Answer(facts_->role, role);
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
        const HRESULT got = standard_->get_accState(child, state);
        if (FAILED(got) || !Told(child, facts_->state) || state->vt != VT_I4) return got;
        return Guarded([&] {
            state->lVal |= facts_->state();
            return got;
        });
    }
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override { return standard_->get_accParent(parent); }
    HRESULT STDMETHODCALLTYPE get_accChildCount(LONG* count) override { return standard_->get_accChildCount(count); }
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override {
        return standard_->get_accChild(child, object);
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override {
        return standard_->get_accHelp(child, help);
    }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, LONG* topic) override {
        return standard_->get_accHelpTopic(file, child, topic);
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override {
        return standard_->get_accKeyboardShortcut(child, shortcut);
    }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* focus) override { return standard_->get_accFocus(focus); }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* selection) override {
        return standard_->get_accSelection(selection);
    }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
        return standard_->get_accDefaultAction(child, action);
    }
    HRESULT STDMETHODCALLTYPE accSelect(LONG flags, VARIANT child) override {
        return standard_->accSelect(flags, child);
    }
    HRESULT STDMETHODCALLTYPE accLocation(LONG* x, LONG* y, LONG* width, LONG* height, VARIANT child) override {
        return standard_->accLocation(x, y, width, height, child);
    }
    HRESULT STDMETHODCALLTYPE accNavigate(LONG direction, VARIANT start, VARIANT* end) override {
        return standard_->accNavigate(direction, start, end);
    }
    HRESULT STDMETHODCALLTYPE accHitTest(LONG x, LONG y, VARIANT* child) override {
        return standard_->accHitTest(x, y, child);
    }
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
        return standard_->accDoDefaultAction(child);
    }
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override {
        return standard_->put_accName(child, name);
    }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override {
        return standard_->put_accValue(child, value);
    }

    // IEnumVARIANT
    HRESULT STDMETHODCALLTYPE Next(ULONG count, VARIANT* children, ULONG* fetched) override {
        return children_->Next(count, children, fetched);
    }
    HRESULT STDMETHODCALLTYPE Skip(ULONG count) override { return children_->Skip(count); }
    HRESULT STDMETHODCALLTYPE Reset() override { return children_->Reset(); }
    HRESULT STDMETHODCALLTYPE Clone(IEnumVARIANT** copy) override { return children_->Clone(copy); }

    // IOleWindow
    HRESULT STDMETHODCALLTYPE GetWindow(HWND* window) override {
        if (!window) return E_POINTER;
        *window = window_;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }

private:
    // Whether the facts answer for `child`: the object itself, while its
    // window exists.
    template <typename TFact> bool Told(const VARIANT& child, const TFact& fact) const {
        return IsSelf(child) && fact && IsWindow(window_);
    }

    HWND window_;
    IAccessible* standard_;
    IEnumVARIANT* children_ = nullptr;
    TSharedFacts facts_;
};

// The answer to WM_GETOBJECT for the client area: the wrapped standard
// object, or 0 where the standard object tells all (the caller passes the
// message on, and the system makes its own object).
LRESULT ObjectFor(HWND window, WPARAM wParam, const TSharedFacts& facts) {
    // oleacc.dll only once a screen reader asks (platform/win32/on_demand.h).
    static const auto standardOf =
        OnDemand<decltype(CreateStdAccessibleObject)>(L"oleacc.dll", "CreateStdAccessibleObject");
    static const auto answerWith = OnDemand<decltype(LresultFromObject)>(L"oleacc.dll", "LresultFromObject");
    IAccessible* standard = nullptr;
    if (!standardOf || !answerWith ||
        FAILED(standardOf(window, OBJID_CLIENT, __uuidof(IAccessible), reinterpret_cast<void**>(&standard)))) {
        return 0;
    }
    LRESULT answer = 0;
    try {
        if (!TellsAll(standard, *facts)) {
            auto* object = new TAccessible(window, standard, facts);
            answer = answerWith(__uuidof(IAccessible), wParam, static_cast<IAccessible*>(object));
            object->Release();
        }
    } catch (...) {
        answer = 0;
    }
    standard->Release();
    return answer < 0 ? 0 : answer;  // a failure: the system's object rather than none
}

// The names given for Windows' own objects (GiveAccessibleName), kept until
// a screen reader first asks for an object of a window that has facts or a
// name; they are all given then, before it is answered.
struct TNames {
    bool asked = false;
    std::vector<std::pair<HWND, std::wstring>> waiting;
};
TNames& Names() {
    static TNames names;
    return names;
}

void GiveNames(const std::vector<std::pair<HWND, std::wstring>>& names) {
    if (names.empty()) return;
    auto* services = NewComObject<IAccPropServices>(CLSID_AccPropServices, IID_IAccPropServices);
    if (!services) return;
    for (const auto& [control, name] : names) {
        services->SetHwndPropStr(control, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, PROPID_ACC_NAME,
                                 name.c_str());
    }
    services->Release();
}

// A screen reader asks for an object: COM for the answer, and every name
// waiting given first.
void ScreenReaderAsks() {
    TNames& names = Names();
    if (names.asked) return;
    names.asked = true;
    UseCom();
    GiveNames(names.waiting);
    names.waiting.clear();
}

constexpr UINT_PTR kFactsSubclass = 1;
constexpr UINT_PTR kNameSubclass = 2;

// A control given a name while no screen reader has asked yet: its first
// request gives the names.
LRESULT CALLBACK NameOnRequest(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR) {
    switch (message) {
    case WM_GETOBJECT: ScreenReaderAsks(); break;
    case WM_NCDESTROY: {
        RemoveWindowSubclass(window, NameOnRequest, kNameSubclass);
        auto& waiting = Names().waiting;
        waiting.erase(std::remove_if(waiting.begin(), waiting.end(),
                                     [window](const auto& named) { return named.first == window; }),
                      waiting.end());
        break;
    }
    default: break;
    }
    return DefSubclassProc(window, message, wParam, lParam);
}

LRESULT CALLBACK AnswerObjects(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR data) {
    auto* facts = reinterpret_cast<TSharedFacts*>(data);
    switch (message) {
    case WM_GETOBJECT:
        ScreenReaderAsks();
        // The object id is a 32-bit value in lParam.
        if (static_cast<DWORD>(lParam) == static_cast<DWORD>(OBJID_CLIENT)) {
            if (const LRESULT answer = ObjectFor(window, wParam, *facts)) return answer;
        }
        break;
    case WM_NCDESTROY:
        RemoveWindowSubclass(window, AnswerObjects, kFactsSubclass);
        delete facts;
        break;
    default: break;
    }
    return DefSubclassProc(window, message, wParam, lParam);
}

// uiautomationcoreapi.h, which declares it, is not valid C++ in MinGW.
using THostProviderFromHwnd = HRESULT WINAPI(HWND, IRawElementProviderSimple**);

// A UI Automation provider for the window, as UiaRaiseNotificationEvent
// needs one: it says nothing itself, and UI Automation takes everything
// from the window's own provider (its host).
class TWindowProvider final : public TComObject<IRawElementProviderSimple> {
public:
    explicit TWindowProvider(HWND window) : window_(window) {}

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
        if (!object) return E_POINTER;
        if (iid != __uuidof(IUnknown) && iid != __uuidof(IRawElementProviderSimple)) {
            *object = nullptr;
            return E_NOINTERFACE;
        }
        *object = static_cast<IRawElementProviderSimple*>(this);
        AddRef();
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE get_ProviderOptions(ProviderOptions* options) override {
        if (!options) return E_POINTER;
        *options = static_cast<ProviderOptions>(ProviderOptions_ServerSideProvider | ProviderOptions_UseComThreading);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetPatternProvider(PATTERNID, IUnknown** pattern) override {
        if (!pattern) return E_POINTER;
        *pattern = nullptr;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetPropertyValue(PROPERTYID, VARIANT* value) override {
        if (!value) return E_POINTER;
        InitVariant(value);  // VT_EMPTY: the host's
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_HostRawElementProvider(IRawElementProviderSimple** host) override {
        if (!host) return E_POINTER;
        *host = nullptr;
        static const auto hostOf = OnDemand<THostProviderFromHwnd>(L"uiautomationcore.dll", "UiaHostProviderFromHwnd");
        return hostOf ? hostOf(window_, host) : E_NOTIMPL;
    }

private:
    HWND window_;
};

#pragma GCC diagnostic pop

// UiaRaiseNotificationEvent and the values of its enumerations, which
// MinGW's headers do not have yet.
using TRaiseNotificationEvent = HRESULT WINAPI(IRawElementProviderSimple*, int kind, int processing, BSTR text,
                                               BSTR activity);
constexpr int kNotificationKindActionCompleted = 2;
constexpr int kNotificationProcessingImportantMostRecent = 1;

}  // namespace

void GiveAccessibleFacts(HWND window, TAccessibleFacts facts) {
    auto* shared = new TSharedFacts(std::make_shared<const TAccessibleFacts>(std::move(facts)));
    if (!SetWindowSubclass(window, AnswerObjects, kFactsSubclass, reinterpret_cast<DWORD_PTR>(shared))) delete shared;
}

void GiveAccessibleName(HWND control, std::wstring name) {
    TNames& names = Names();
    if (names.asked) {
        GiveNames({{control, std::move(name)}});
    } else if (SetWindowSubclass(control, NameOnRequest, kNameSubclass, 0)) {
        names.waiting.emplace_back(control, std::move(name));
    }
}

namespace {

// A UI Automation notification from the form, where readers have it.
void Notify(HWND form, const std::wstring& text, const wchar_t* activityName) {
    if (!UseCom()) return;
    static const auto raise = OnDemand<TRaiseNotificationEvent>(L"uiautomationcore.dll", "UiaRaiseNotificationEvent");
    if (!raise) return;
    const BSTR display = NewString(text.data(), text.size());
    const BSTR activity = NewString(activityName, std::wcslen(activityName));
    auto* provider = new TWindowProvider(form);
    if (display && activity) {
        raise(provider, kNotificationKindActionCompleted, kNotificationProcessingImportantMostRecent, display,
              activity);
    }
    provider->Release();
    FreeString(activity);
    FreeString(display);
}

}  // namespace

void AnnounceLabel(HWND form, HWND label, const std::wstring& text) {
    NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, label, OBJID_CLIENT, CHILDID_SELF);
    Notify(form, text, L"Harimo.Told");
}

void AnnounceShownPage(HWND form, HWND page) {
    NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, page, OBJID_CLIENT, CHILDID_SELF);
    if (!UseCom()) return;
    static const auto objectOf =
        OnDemand<decltype(AccessibleObjectFromWindow)>(L"oleacc.dll", "AccessibleObjectFromWindow");
    if (!objectOf) return;
    // What the page's object tells, as a screen reader would read it.
    IAccessible* object = nullptr;
    if (FAILED(objectOf(page, static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible),
                        reinterpret_cast<void**>(&object)))) {
        return;
    }
    std::wstring text = TextOf(object, &IAccessible::get_accName);
    if (const std::wstring description = TextOf(object, &IAccessible::get_accDescription); !description.empty()) {
        text += L' ';
        text += description;
    }
    object->Release();
    Notify(form, text, L"Harimo.PageShown");
}

}  // namespace harimo::ui::win32
