#pragma once

#include "app/address_main.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTabBar>
#include <QTest>

// What a user does to the main window: open a menu and click one of its items, click a
// button or a tab, click into a box and type.
namespace user {

// The menu of the menu bar that holds the item.
inline QMenu* menuOf(QAction* item) {
    for (QObject* owner : item->associatedObjects())
        if (auto* menu = qobject_cast<QMenu*>(owner))
            return menu;
    return nullptr;
}

// Clicks the menu's title in the menu bar and then the item in the menu that opens; answers
// whether the menu opened. An item of a submenu (File, "&Import") is reached through the item
// that opens the submenu. An item of the hidden edit menu is chosen by triggering it, as its
// shortcut does.
inline bool chooseMenuItem(TAddressMain& form, const QString& handler) {
    QAction* item = form.menuAction(handler);
    QMenu* menu = item ? menuOf(item) : nullptr;
    if (!menu)
        return false;
    QMenuBar* bar = form.menuBar();
    if (!menu->menuAction()->isVisible()) {
        item->trigger();
        return true;
    }
    // The menu of the bar that opens the submenu; a menu of the bar itself is its own top.
    QMenu* top = menu;
    for (QObject* owner : menu->menuAction()->associatedObjects())
        if (auto* parent = qobject_cast<QMenu*>(owner);
            parent && parent != menu && bar->actions().contains(parent->menuAction()))
            top = parent;
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(top->menuAction()).center());
    if (!top->isVisible())
        return false;
    if (top != menu) {
        QTest::mouseClick(top, Qt::LeftButton, {},
                          top->actionGeometry(menu->menuAction()).center());
        if (!QTest::qWaitFor([menu] { return menu->isVisible(); }, 2000)) {
            top->close();
            return false;
        }
    }
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
    // A disabled item leaves the menu open.
    for (QMenu* open : {menu, top})
        if (open->isVisible())
            open->close();
    return true;
}

inline void click(TAddressMain& form, const char* button) {
    auto* target = form.findChild<QPushButton*>(button);
    QVERIFY2(target, button);
    QTest::mouseClick(target, Qt::LeftButton);
}

// Clicks a check box or radio button on its box, which takes the click wherever the layout
// has stretched the control.
inline void clickBox(QAbstractButton* box) {
    QVERIFY(box);
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
}

inline void showTab(TAddressMain& form, int index) {
    QTest::mouseClick(form.TabSet, Qt::LeftButton, {}, form.TabSet->tabRect(index).center());
}

// Clicks into the box, selects what it holds and types the text over it.
inline void typeInto(QWidget* box, const QString& text) {
    QTest::mouseClick(box, Qt::LeftButton);
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box, text);
}

// A dialog's control by its object name; a warning when it is missing.
template <typename T> T* child(QWidget& parent, const char* name) {
    T* found = parent.findChild<T*>(name);
    if (!found)
        qWarning("no %s", name);
    return found;
}

// Clicks a dialog's button; radio buttons and check boxes on their box, as only it and the text
// answer.
inline void click(QWidget& parent, const char* name) {
    auto* button = child<QAbstractButton>(parent, name);
    if (!button)
        return;
    if (qobject_cast<QRadioButton*>(button) || qobject_cast<QCheckBox*>(button))
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
    else
        QTest::mouseClick(button, Qt::LeftButton);
}

// Moves the mouse over the widget without a button. The event goes straight to the widget, as
// the offscreen window system may hand a moved cursor to another window of the same place.
inline void hover(QWidget& widget, QPoint point) {
    QMouseEvent move(QEvent::MouseMove, point, widget.mapToGlobal(point), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&widget, &move);
}

// Shows a dialog the seam handed over, as the real seam would, and lets it activate.
template <typename T> T& shown(QDialog& dialog) {
    dialog.show();
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    return static_cast<T&>(dialog);
}

// The pages of a PDF file the program wrote; -1 when it cannot be read.
inline int pdfPages(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    return int(QString::fromLatin1(file.readAll()).count(QRegularExpression("/Type\\s*/Page[^s]")));
}

} // namespace user
