/*
 * Tells assistive technology the role of self-drawn widgets and which control a label names. The
 * setters only store properties on the widget; when Qt asks for a widget's interface, the factory
 * reads the role and builds a WidgetWithRole. The label's link is worked out later, at each
 * relations query, so it follows what is visible then.
 */
#include "ui/Accessibility.h"

#include <QAccessibleWidget>
#include <QVariant>
#include <QWidget>

namespace {

// Kept on the widget itself, so the factory needs no list that could outlive a widget.
constexpr char RoleProperty[] = "zarventoAccessibleRole";
constexpr char LabelForProperty[] = "zarventoAccessibleLabelFor";

class WidgetWithRole : public QAccessibleWidget
{
public:
    using QAccessibleWidget::QAccessibleWidget;

    QList<QPair<QAccessibleInterface *, QAccessible::Relation>>
    relations(QAccessible::Relation match = QAccessible::AllRelations) const override
    {
        auto found = QAccessibleWidget::relations(match);
        const QString controlName = widget()->property(LabelForProperty).toString();
        QWidget *parent = widget()->parentWidget();
        if (!(match & QAccessible::Labelled) || controlName.isEmpty() || !parent)
            return found;
        // Screens reuse labels for other texts: the label names the control only beside it.
        auto *control = parent->findChild<QWidget *>(controlName, Qt::FindDirectChildrenOnly);
        // Both must be visible, so a label left hidden or a control not yet shown adds no
        // relation.
        if (control && control->isVisible() && widget()->isVisible()) {
            if (QAccessibleInterface *named = QAccessible::queryAccessibleInterface(control))
                found.append({named, QAccessible::Labelled});
        }
        return found;
    }
};

QAccessibleInterface *widgetWithRole(const QString &, QObject *object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    const QVariant role = object->property(RoleProperty);
    // Returning null passes a widget without a role on to Qt's other factories, so standard
    // controls keep their usual description.
    if (!role.isValid())
        return nullptr;
    return new WidgetWithRole(static_cast<QWidget *>(object), QAccessible::Role(role.toInt()));
}

} // namespace

void Accessibility::setRole(QWidget *widget, QAccessible::Role role)
{
    // The static's initialiser runs once, so the factory is installed a single time however many
    // widgets get a role.
    static const bool installed = (QAccessible::installFactory(widgetWithRole), true);
    Q_UNUSED(installed);
    widget->setProperty(RoleProperty, int(role));
}

void Accessibility::setLabelFor(QWidget *label, const QString &controlName)
{
    // A later call replaces the name, and an empty one ends the link.
    label->setProperty(LabelForProperty, controlName);
}
