/* An accessibility client from another process, as a screen reader or a UI Automation tool
 * is one: it asks Windows for the UI Automation tree of a window and walks it.
 *
 *   uiaprobe look CAPTION [SECONDS]
 *       finds the visible top-level window so captioned, takes its node (UiaNodeFromHandle)
 *       and prints that one element's line, as below, without moving from it
 *   uiaprobe walk CAPTION [ROUNDS [SECONDS]]
 *       finds the visible top-level window so captioned, takes its node (UiaNodeFromHandle)
 *       and walks its whole tree ROUNDS times (1 unless given) with UiaNavigate, first child
 *       and next sibling, asking each element its control type, name, automation id and the
 *       element it is labelled by; prints one line per element, indented by depth:
 *         CONTROLTYPE | NAME | AUTOMATIONID [| labelled by NAME]
 *
 * A client is at the mercy of the process it asks: the walk runs on a thread of its own, and
 * when it has not ended after SECONDS (60 unless given) the probe says which call has not
 * returned and ends with 3, leaving the call behind. 0: walked; 1: no such window; 2: a call
 * failed (named on stderr). As winprobe, it writes its result also to the file that
 * WINPROBE_RESULT names, since Wine's exit status cannot be trusted.
 *
 * The client functions are not in MinGW's headers or import libraries: they are declared
 * here as Windows documents them and taken from uiautomationcore.dll when it runs.
 */
#include <windows.h>
#include <ole2.h>
#include <oleauto.h>
#include <uiautomationcore.h>
#include <uiautomationcoreapi.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <wchar.h>

#define PropertyControlType 30003
#define PropertyName 30005
#define PropertyAutomationId 30011
#define PropertyLabeledBy 30018

enum ConditionKind { ConditionTrue = 0 };
struct Condition {
    enum ConditionKind kind;
};
struct CacheRequest {
    struct Condition *viewCondition;
    int scope; /* TreeScope_Element */
    PROPERTYID *properties;
    int propertyCount;
    PATTERNID *patterns;
    int patternCount;
    int elementMode; /* AutomationElementMode_Full */
};

typedef HRESULT(WINAPI *NodeFromHandle)(HWND, HUIANODE *);
typedef HRESULT(WINAPI *Navigate)(HUIANODE, enum NavigateDirection, struct Condition *, struct CacheRequest *,
                                  SAFEARRAY **, BSTR *);
typedef HRESULT(WINAPI *GetPropertyValue)(HUIANODE, PROPERTYID, VARIANT *);
typedef HRESULT(WINAPI *NodeFromVariant)(VARIANT *, HUIANODE *);
typedef BOOL(WINAPI *NodeRelease)(HUIANODE);

static NodeFromHandle nodeFromHandle;
static Navigate navigate;
static GetPropertyValue getPropertyValue;
static NodeFromVariant nodeFromVariant;
static NodeRelease nodeRelease;

/* The call under way, for the line that names a call that has not returned. */
static volatile LONG elements;
static char step[256] = "starting";

static void at(const char *format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    vsnprintf(step, sizeof step, format, arguments);
    va_end(arguments);
}

struct walk {
    HWND window;
    int rounds; /* 0: the window's own element only */
    HRESULT failed;
    const char *failedCall;
};

static void printText(const wchar_t *text)
{
    char bytes[2048];
    if (text && WideCharToMultiByte(CP_UTF8, 0, text, -1, bytes, sizeof bytes, NULL, NULL) > 0)
        fputs(bytes, stdout);
}

static void printString(HUIANODE node, PROPERTYID property)
{
    VARIANT value;
    VariantInit(&value);
    if (SUCCEEDED(getPropertyValue(node, property, &value)) && value.vt == VT_BSTR)
        printText(value.bstrVal);
    VariantClear(&value);
}

static void printLabel(HUIANODE node)
{
    VARIANT value;
    HUIANODE label = NULL;
    VariantInit(&value);
    if (SUCCEEDED(getPropertyValue(node, PropertyLabeledBy, &value)) && value.vt == VT_UNKNOWN && value.punkVal &&
        SUCCEEDED(nodeFromVariant(&value, &label)) && label) {
        fputs(" | labelled by ", stdout);
        at("the name of the label of element %ld", elements);
        printString(label, PropertyName);
        nodeRelease(label);
    }
    VariantClear(&value);
}

static void describe(HUIANODE node, int depth)
{
    VARIANT type;
    int i;
    InterlockedIncrement(&elements);
    for (i = 0; i < depth; ++i)
        fputs("  ", stdout);
    at("UiaGetPropertyValue of element %ld", elements);
    VariantInit(&type);
    if (SUCCEEDED(getPropertyValue(node, PropertyControlType, &type)) && type.vt == VT_I4)
        printf("%ld", (long)type.lVal);
    else
        fputs("?", stdout);
    VariantClear(&type);
    fputs(" | ", stdout);
    printString(node, PropertyName);
    fputs(" | ", stdout);
    printString(node, PropertyAutomationId);
    printLabel(node);
    fputs("\n", stdout);
    fflush(stdout);
}

/* The element in that direction from the node, or NULL where there is none. */
static HRESULT step_to(HUIANODE node, enum NavigateDirection direction, HUIANODE *found)
{
    struct Condition all = {ConditionTrue};
    struct CacheRequest request = {&all, 1, NULL, 0, NULL, 0, 1};
    SAFEARRAY *data = NULL;
    BSTR tree = NULL;
    HRESULT hr;
    *found = NULL;
    at("UiaNavigate %s from element %ld", direction == NavigateDirection_FirstChild ? "to the first child" : "to the next sibling",
       elements);
    hr = navigate(node, direction, &all, &request, &data, &tree);
    if (SUCCEEDED(hr) && data) {
        LONG index[2] = {0, 0};
        VARIANT value;
        VariantInit(&value);
        if (SUCCEEDED(SafeArrayGetElement(data, index, &value)))
            hr = nodeFromVariant(&value, found);
        VariantClear(&value);
    }
    if (data)
        SafeArrayDestroy(data);
    SysFreeString(tree);
    return hr;
}

static HRESULT walkFrom(HUIANODE node, int depth, const char **call)
{
    HUIANODE child = NULL;
    HRESULT hr;
    describe(node, depth);
    if (depth > 32)
        return S_OK;
    hr = step_to(node, NavigateDirection_FirstChild, &child);
    while (SUCCEEDED(hr) && child) {
        HUIANODE next = NULL;
        hr = walkFrom(child, depth + 1, call);
        if (SUCCEEDED(hr))
            hr = step_to(child, NavigateDirection_NextSibling, &next);
        at("UiaNodeRelease of an element after %ld", elements);
        nodeRelease(child);
        child = next;
    }
    if (FAILED(hr) && !*call)
        *call = "UiaNavigate";
    return hr;
}

static DWORD WINAPI walker(void *data)
{
    struct walk *w = (struct walk *)data;
    int round;
    CoInitializeEx(NULL, COINIT_MULTITHREADED);
    for (round = 1; round <= (w->rounds ? w->rounds : 1) && SUCCEEDED(w->failed); ++round) {
        HUIANODE root = NULL;
        if (w->rounds)
            printf("round %d\n", round);
        at("UiaNodeFromHandle, round %d", round);
        w->failed = nodeFromHandle(w->window, &root);
        if (FAILED(w->failed) || !root) {
            w->failedCall = "UiaNodeFromHandle";
            if (SUCCEEDED(w->failed))
                w->failed = E_FAIL;
            break;
        }
        if (w->rounds == 0)
            describe(root, 0);
        else
            w->failed = walkFrom(root, 0, &w->failedCall);
        at("UiaNodeRelease of the window's node, round %d", round);
        nodeRelease(root);
    }
    at("done");
    CoUninitialize();
    return 0;
}

static int finish(int code)
{
    wchar_t path[MAX_PATH];
    fflush(stdout);
    if (GetEnvironmentVariableW(L"WINPROBE_RESULT", path, MAX_PATH) > 0) {
        HANDLE file = CreateFileW(path, GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, 0, NULL);
        if (file != INVALID_HANDLE_VALUE) {
            char text[16];
            DWORD written;
            int n = snprintf(text, sizeof text, "%d\n", code);
            WriteFile(file, text, (DWORD)n, &written, NULL);
            CloseHandle(file);
        }
    }
    return code;
}

static int walk(const wchar_t *caption, int rounds, double seconds)
{
    HMODULE core = LoadLibraryW(L"uiautomationcore.dll");
    struct walk w = {NULL, rounds, S_OK, NULL};
    HANDLE thread;
    HWND window = NULL;
    if (!core) {
        fputs("uiaprobe: no uiautomationcore.dll\n", stderr);
        return 2;
    }
    nodeFromHandle = (NodeFromHandle)(void (*)(void))GetProcAddress(core, "UiaNodeFromHandle");
    navigate = (Navigate)(void (*)(void))GetProcAddress(core, "UiaNavigate");
    getPropertyValue = (GetPropertyValue)(void (*)(void))GetProcAddress(core, "UiaGetPropertyValue");
    nodeFromVariant = (NodeFromVariant)(void (*)(void))GetProcAddress(core, "UiaHUiaNodeFromVariant");
    nodeRelease = (NodeRelease)(void (*)(void))GetProcAddress(core, "UiaNodeRelease");
    if (!nodeFromHandle || !navigate || !getPropertyValue || !nodeFromVariant || !nodeRelease) {
        fputs("uiaprobe: uiautomationcore.dll lacks a client function\n", stderr);
        return 2;
    }
    /* The window is looked for visible, by caption, as winprobe does. */
    for (HWND candidate = GetTopWindow(NULL); candidate; candidate = GetWindow(candidate, GW_HWNDNEXT)) {
        wchar_t text[512];
        if (IsWindowVisible(candidate) && GetWindowTextW(candidate, text, 512) >= 0 && wcscmp(text, caption) == 0) {
            window = candidate;
            break;
        }
    }
    if (!window) {
        fputs("uiaprobe: no window so captioned\n", stderr);
        return 1;
    }
    w.window = window;
    thread = CreateThread(NULL, 0, walker, &w, 0, NULL);
    if (!thread)
        return 2;
    if (WaitForSingleObject(thread, (DWORD)(seconds * 1000)) != WAIT_OBJECT_0) {
        fflush(stdout);
        fprintf(stderr, "uiaprobe: no answer after %.0f s, %ld elements in: %s has not returned\n", seconds, elements,
                step);
        return 3;
    }
    if (FAILED(w.failed)) {
        fprintf(stderr, "uiaprobe: %s failed with 0x%08lx after %ld elements\n", w.failedCall ? w.failedCall : "a call",
                (unsigned long)w.failed, elements);
        return 2;
    }
    if (rounds)
        printf("walked %ld elements\n", elements);
    return 0;
}

int wmain(int argc, wchar_t **argv)
{
    int code;
    if (argc >= 3 && wcscmp(argv[1], L"look") == 0)
        code = finish(walk(argv[2], 0, argc >= 4 ? _wtof(argv[3]) : 60));
    else if (argc >= 3 && wcscmp(argv[1], L"walk") == 0)
        code = finish(walk(argv[2], argc >= 4 && _wtoi(argv[3]) > 0 ? _wtoi(argv[3]) : 1, argc >= 5 ? _wtof(argv[4]) : 60));
    else {
        fputs("usage: uiaprobe look CAPTION [SECONDS] | walk CAPTION [ROUNDS [SECONDS]]\n", stderr);
        return finish(64);
    }
    /* A walk that has not returned holds locks of COM's that an orderly end would wait on. */
    if (code == 3)
        TerminateProcess(GetCurrentProcess(), (UINT)code);
    return code;
}
