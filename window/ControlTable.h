#pragma once

#include "base/TColor.h"
#include "text/Fonts.h"

#include <QFlags>
#include <QRect>
#include <span>
#include <variant>

class TForm1;
class TLabel;
class TImage;
class TButton;
class TEdit;
class QObject;

enum class Picture { None, EmblemFrame1, EmblemFrame2, EmblemFrame3, Banner };

// The window's three screens. A control belongs to the screens on which it is visible;
// the emblem is on every one.
enum class Screen { Title = 0x1, Registration = 0x2, Question = 0x4 };
Q_DECLARE_FLAGS(Screens, Screen)
Q_DECLARE_OPERATORS_FOR_FLAGS(Screens)

// One control of the window as the layout stores it, on the design screen. A row names
// only what differs from these defaults.
struct ControlRow
{
    using Member = std::variant<TLabel *TForm1::*, TImage *TForm1::*, TButton *TForm1::*, TEdit *TForm1::*>;

    const char *name;
    Member member;
    QRect place;                 // left, top, width, height; labels size themselves to their text,
                                 // the name box its height to its font
    const char16_t *text = u"";  // caption at creation
    Picture picture = Picture::None;
    bool transparent = false;    // the picture's bottom-left colour is not drawn
    int fontHeight = 0;          // negative, pixels on the design screen; 0: no font of its own
    FontStyle style = FontStyle::Regular;
    TColor color = TColor::clWindowText;
    Screens screens = {};        // where it is visible; the title screen is the first one shown
    void (TForm1::*click)(QObject *) = nullptr;
};

// The controls in creation order, which is also their stacking order and, for the
// controls that take the focus, their tab order.
struct ControlTable
{
    static std::span<const ControlRow> rows();
};
