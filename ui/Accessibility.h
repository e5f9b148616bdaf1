#pragma once

#include <QAccessible>

class QWidget;

// Qt's bridge to assistive technology knows Qt's own widgets only. A widget of ours that
// draws its text itself would reach a screen reader as an empty pane with a name; these
// calls tell the bridge what it is. Qt describes a widget once, the first time anything
// asks (setting its accessible name does), so set the role first in the constructor.
namespace Accessibility {

// The widget is presented with this role from now on.
void setRole(QWidget *widget, QAccessible::Role role);

// The widget, which must have a role set here, is the visible label of its sibling with
// this object name whenever both are on the screen.
void setLabelFor(QWidget *label, const QString &controlName);

} // namespace Accessibility
