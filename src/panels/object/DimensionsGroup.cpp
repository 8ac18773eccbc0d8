/*
 * Lays out the four boxes in two columns, each caption above its box. X and Y are plain read-only
 * fields, while the size boxes get the context and guard and pass typed values to the designer
 * themselves.
 */
#include "panels/object/DimensionsGroup.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>

namespace ApplicationSettings {

namespace {

QLineEdit* shownOnly(const QString& name, const QString& tip, QWidget* parent)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setToolTip(tip);
    box->setReadOnly(true);
    // Shown as the panels show every box that cannot be typed into, and given no keyboard focus, so that
    // typing meant for the size boxes is not swallowed here.
    box->setFocusPolicy(Qt::NoFocus);
    // The palette is changed as a copy and set back, so only the background of this one box
    // differs.
    QPalette palette = box->palette();
    palette.setColor(QPalette::Base, QColor(0xD3, 0xD3, 0xD3));
    box->setPalette(palette);
    box->setMinimumHeight(TouchHeight);
    return box;
}

} // namespace

// The guard applies to the two size boxes alone; the position boxes never write anything.
DimensionsGroup::DimensionsGroup(ControlContext context, ControlGuard sizeGuard, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("DimensionsGrid"));
    XTextBox = shownOnly(QStringLiteral("XTextBox"), QStringLiteral("Left edge in 1/96 inch"), this);
    YTextBox = shownOnly(QStringLiteral("YTextBox"), QStringLiteral("Top edge in 1/96 inch"), this);
    WidthTextBox = new SizeBox(SizeBox::Axis::Width, context, sizeGuard, this);
    HeightTextBox = new SizeBox(SizeBox::Axis::Height, context, sizeGuard, this);
    YTextBoxLabel = new QLabel(QStringLiteral("Y"), this);
    HeightTextBoxLabel = new QLabel(QStringLiteral("Height"), this);
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("X"), this), 0, 0);
    grid->addWidget(YTextBoxLabel, 0, 1);
    grid->addWidget(XTextBox, 1, 0);
    grid->addWidget(YTextBox, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Width"), this), 2, 0);
    grid->addWidget(HeightTextBoxLabel, 2, 1);
    grid->addWidget(WidthTextBox, 3, 0);
    grid->addWidget(HeightTextBox, 3, 1);
}

// setText emits textChanged, which the size boxes treat like typing. Unless their signals are
// blocked, filling them runs the size check and, if it yields a value and the guard allows it, the
// designer's setter.
void DimensionsGroup::Show(const QString& x, const QString& y, const QString& width, const QString& height)
{
    XTextBox->setText(x);
    YTextBox->setText(y);
    WidthTextBox->setText(width);
    HeightTextBox->setText(height);
}

} // namespace ApplicationSettings
