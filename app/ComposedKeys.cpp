#include "app/ComposedKeys.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>

#ifdef Q_OS_WIN
#include <qt_windows.h>
#endif

namespace {

#ifdef Q_OS_WIN
// Under Wine a character that the X input method composed (´ then e) comes as a key-down of
// VK_NONAME, and its key-up as the key-up of the letter's key: VK_NONAME is never released.
// Qt's key mapper keeps a pressed key's text until that key's key-up, and takes the next
// press of a key it holds as pressed for a repeat, with the text kept: after "José", "Inês"
// came out as "Inés" and "João" as "Joéo", in the quiz as in a bare QLineEdit, while Notepad
// took them as typed. The release that never comes is given just before each such press, so
// Qt takes the press as new, with the character Windows gives with it. Windows itself sends
// dead keys through WM_DEADCHAR, not on a key of no name, so there this changes nothing.
class ComposedKeyRelease : public QAbstractNativeEventFilter
{
public:
    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *) override
    {
        if (eventType != "windows_generic_MSG")
            return false;
        const MSG *msg = static_cast<const MSG *>(message);
        if (msg->message == WM_KEYDOWN && msg->wParam == VK_NONAME && msg->hwnd) {
            // The press's scan code, once, the key down before and released now.
            constexpr LPARAM Released = LPARAM(0xC0000001);
            ::SendMessageW(msg->hwnd, WM_KEYUP, VK_NONAME, (msg->lParam & 0x00FF0000) | Released);
        }
        return false;
    }
};
#endif

} // namespace

void takeComposedCharactersAsTyped()
{
#ifdef Q_OS_WIN
    static ComposedKeyRelease release;
    static QCoreApplication *installedOn = nullptr;
    if (!QCoreApplication::instance() || installedOn == QCoreApplication::instance())
        return;
    QCoreApplication::instance()->installNativeEventFilter(&release);
    installedOn = QCoreApplication::instance();
#endif
}
