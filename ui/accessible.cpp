#include "accessible.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QPointer>

#include <array>

namespace tavelkorn {

namespace {

constexpr int kMostCells = 8;

// Whether a modal window is open that the widget is not part of (in it, or
// in a window of its own): Qt then keeps the mouse and keys away from the
// widget, and a screen reader's action must not get past it either.
bool BlockedByModal(const QWidget* widget) {
    const QWidget* modal = QApplication::activeModalWidget();
    if (!modal) return false;
    for (const QWidget* w = widget; w; w = w->parentWidget())
        if (w == modal) return false;
    return true;
}

class LookAccessible;

// A read-only piece of a control that is no widget of its own (a ball of the
// board, the score in the status bar): no children, gone with the control.
class PieceAccessible : public QAccessibleInterface {
public:
    explicit PieceAccessible(QWidget* control) : control_(control) {}

    QObject* object() const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(control_); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    void setText(QAccessible::Text, const QString&) override {}
    QAccessible::State state() const override {
        QAccessible::State s;
        s.readOnly = true;
        if (!control_ || !control_->isVisible()) s.invisible = true;
        return s;
    }

protected:
    AccessibleLook* Look() const { return AccessibleLook::Find(control_); }

    QPointer<QWidget> control_;
};

// One ball of the board as a table cell: its colour is its name.
class CellAccessible : public PieceAccessible, public QAccessibleTableCellInterface {
public:
    CellAccessible(QWidget* board, int row, int column)
        : PieceAccessible(board), row_(row), column_(column) {}

    bool isValid() const override { return control_ && row_ < Look()->Size() && column_ < Look()->Size(); }
    QString text(QAccessible::Text t) const override {
        if (!control_) return {};
        if (t == QAccessible::Name) return Look()->CellText(row_, column_);
        if (t == QAccessible::Description)
            return QCoreApplication::translate("Board", "Column %1, row %2", "Screen reader: a ball's place")
                .arg(column_ + 1)
                .arg(row_ + 1);
        return {};
    }
    QRect rect() const override {
        if (!control_) return {};
        return {control_->mapToGlobal(QPoint(32 * column_, 32 * row_)), QSize(32, 32)};
    }
    QAccessible::Role role() const override { return QAccessible::Cell; }
    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::TableCellInterface) return static_cast<QAccessibleTableCellInterface*>(this);
        return nullptr;
    }

    bool isSelected() const override { return false; }
    QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return column_; }
    int rowIndex() const override { return row_; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return parent(); }

private:
    int row_, column_;
};

// A text inside a control, read as a label over the control's whole area
// (the score in the status bar).
class ItemAccessible : public PieceAccessible {
public:
    ItemAccessible(QWidget* control, int index) : PieceAccessible(control), index_(index) {}

    bool isValid() const override { return control_ && index_ < Items().size(); }
    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Name ? Items().value(index_) : QString();
    }
    QRect rect() const override {
        if (!control_) return {};
        return {control_->mapToGlobal(QPoint(0, 0)), control_->size()};
    }
    QAccessible::Role role() const override { return QAccessible::StaticText; }

private:
    QStringList Items() const {
        AccessibleLook* look = Look();
        return look && look->items ? look->items() : QStringList();
    }

    int index_;
};

// A control with a look: its role, its actions, its value, and as a table
// its cells.
class LookAccessible : public QAccessibleWidget,
                       public QAccessibleValueInterface,
                       public QAccessibleTableInterface {
public:
    LookAccessible(QWidget* w, AccessibleLook* look) : QAccessibleWidget(w, look->role), look_(look) {
        cells_.fill(0);
    }
    ~LookAccessible() override {
        for (QAccessible::Id id : cells_)
            if (id) QAccessible::deleteAccessibleInterface(id);
        for (QAccessible::Id id : items_)
            if (id) QAccessible::deleteAccessibleInterface(id);
    }

    QAccessible::Role role() const override { return look_ ? look_->role : QAccessibleWidget::role(); }
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        if (look_ && look_->focusable) s.focusable = true;
        return s;
    }

    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::ValueInterface && look_ && look_->value && look_->setValue)
            return static_cast<QAccessibleValueInterface*>(this);
        if (t == QAccessible::TableInterface && IsTable())
            return static_cast<QAccessibleTableInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Accelerator && look_ && !look_->actions.empty() &&
            !look_->actions.front().keys.isEmpty())
            return look_->actions.front().keys;
        return QAccessibleWidget::text(t);
    }

    // The actions: the look's own first, one step up and down a value the
    // control sets, then what Qt gives every widget.
    QStringList actionNames() const override {
        QStringList names;
        if (look_)
            for (const auto& a : look_->actions) names << a.name;
        if (look_ && look_->value && look_->setValue)
            names << QAccessibleActionInterface::increaseAction()
                  << QAccessibleActionInterface::decreaseAction();
        return names + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& name) override {
        if (look_)
            for (const auto& a : look_->actions)
                if (a.name == name) {
                    if (widget()->isEnabled()) RunAccessibleAction(widget(), a.run);
                    return;
                }
        if (look_ && look_->value && look_->setValue) {
            if (name == QAccessibleActionInterface::increaseAction())
                return setCurrentValue(look_->value() + 1);
            if (name == QAccessibleActionInterface::decreaseAction())
                return setCurrentValue(look_->value() - 1);
        }
        QAccessibleWidget::doAction(name);
    }
    QStringList keyBindingsForAction(const QString& name) const override {
        if (look_)
            for (const auto& a : look_->actions)
                if (a.name == name) return a.keys.isEmpty() ? QStringList() : QStringList{a.keys};
        return QAccessibleWidget::keyBindingsForAction(name);
    }

    // The value: a number the control sets, within its range.
    QVariant currentValue() const override { return look_ && look_->value ? look_->value() : 0; }
    void setCurrentValue(const QVariant& to) override {
        if (!look_ || !look_->setValue) return;
        const int v = to.toInt();
        if (v < look_->minimum || v > look_->maximum || v == look_->value()) return;
        RunAccessibleAction(widget(), [set = look_->setValue, v] { set(v); });
    }
    QVariant maximumValue() const override { return look_ ? look_->maximum : 0; }
    QVariant minimumValue() const override { return look_ ? look_->minimum : 0; }
    QVariant minimumStepSize() const override { return 1; }

    // The table: a square of cells, as many as the board drawn last. Or the
    // texts the control holds.
    int childCount() const override {
        if (HasItems()) return static_cast<int>(look_->items().size());
        return IsTable() ? Size() * Size() : QAccessibleWidget::childCount();
    }
    QAccessibleInterface* child(int index) const override {
        if (HasItems()) {
            if (index < 0 || index >= childCount() || index >= static_cast<int>(items_.size()))
                return nullptr;
            QAccessible::Id& id = items_[static_cast<std::size_t>(index)];
            if (!id) id = QAccessible::registerAccessibleInterface(new ItemAccessible(widget(), index));
            return QAccessible::accessibleInterface(id);
        }
        if (!IsTable()) return QAccessibleWidget::child(index);
        const int size = Size();
        if (index < 0 || index >= size * size) return nullptr;
        return cellAt(index / size, index % size);
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        if (HasItems()) {
            for (std::size_t i = 0; i < items_.size(); ++i)
                if (items_[i] && QAccessible::accessibleInterface(items_[i]) == child)
                    return static_cast<int>(i);
            return -1;
        }
        if (!IsTable()) return QAccessibleWidget::indexOfChild(child);
        const int size = Size();
        for (int i = 0; i < size * size; ++i) {
            const QAccessible::Id id = cells_[(i / size) * kMostCells + i % size];
            if (id && QAccessible::accessibleInterface(id) == child) return i;
        }
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        if (HasItems()) return nullptr;
        if (!IsTable()) return QAccessibleWidget::childAt(x, y);
        const QPoint at = widget()->mapFromGlobal(QPoint(x, y));
        if (at.x() < 0 || at.y() < 0) return nullptr;
        const int column = at.x() / 32, row = at.y() / 32;
        return row < Size() && column < Size() ? cellAt(row, column) : nullptr;
    }

    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override {
        if (row < 0 || column < 0 || row >= Size() || column >= Size()) return nullptr;
        QAccessible::Id& id = cells_[row * kMostCells + column];
        if (!id) id = QAccessible::registerAccessibleInterface(new CellAccessible(widget(), row, column));
        return QAccessible::accessibleInterface(id);
    }
    int selectedCellCount() const override { return 0; }
    QList<QAccessibleInterface*> selectedCells() const override { return {}; }
    QString columnDescription(int column) const override {
        return QCoreApplication::translate("Board", "Column %1", "Screen reader: a column of balls, 1 to 8")
            .arg(column + 1);
    }
    QString rowDescription(int row) const override {
        return QCoreApplication::translate("Board", "Row %1", "Screen reader: a row of balls, 1 to 8")
            .arg(row + 1);
    }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    int columnCount() const override { return Size(); }
    int rowCount() const override { return Size(); }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent*) override {}

private:
    bool IsTable() const { return look_ && look_->role == QAccessible::Table; }
    bool HasItems() const { return look_ && look_->items; }
    int Size() const { return look_ ? look_->Size() : 0; }

    QPointer<AccessibleLook> look_;
    mutable std::array<QAccessible::Id, std::size_t{kMostCells} * kMostCells> cells_;
    mutable std::array<QAccessible::Id, 4> items_{};  // a few texts at most
};

// Controls with a look; and a window made of a plain QWidget, which Qt would
// show as a mere filler: a screen reader looks for a frame to name the window.
QAccessibleInterface* Factory(const QString& className, QObject* object) {
    if (!object || !object->isWidgetType()) return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    if (AccessibleLook* look = AccessibleLook::Find(object)) return new LookAccessible(widget, look);
    if (className == QLatin1String("QWidget") && widget->isWindow())
        return new QAccessibleWidget(widget, QAccessible::Window);
    return nullptr;
}

}  // namespace

AccessibleLook* AccessibleLook::Of(QWidget* control) {
    if (AccessibleLook* look = Find(control)) return look;
    // A label tells screen readers about itself as its text is set, and Qt
    // keeps what it made for it then: that is dropped, to be made anew.
    if (QAccessibleInterface* made = QAccessible::queryAccessibleInterface(control))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
    return new AccessibleLook(control);
}

// The look is a child of its control: found among its few children, without
// a named property (whose every setting goes through the control's events).
AccessibleLook* AccessibleLook::Find(const QObject* control) {
    if (!control) return nullptr;
    for (QObject* child : control->children())
        if (auto* look = dynamic_cast<AccessibleLook*>(child)) return look;
    return nullptr;
}

void AccessibleLook::SetCells(int size, const QStringList& colours) {
    size_ = size;
    cells_ = colours;
}

void RunAccessibleAction(QWidget* control, std::function<void()> run) {
    if (!control || BlockedByModal(control) || !run) return;
    // The action may have come up behind a dialog by the time it runs (a press
    // of the options button queued just before), so that is checked again.
    QPointer<QWidget> alive(control);
    QMetaObject::invokeMethod(
        control,
        [alive, run = std::move(run)] {
            if (!alive || !alive->isEnabled() || BlockedByModal(alive)) return;
            run();
        },
        Qt::QueuedConnection);
}

Announcer::Announcer(QWidget* window) : QWidget(window) {
    setObjectName("Announcer");
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(0, 0, 0, 0);
    AccessibleLook::Of(this)->role = QAccessible::Notification;
    hide();
}

void Announcer::Say(const QString& text) {
    setAccessibleName(text);
    if (isVisible()) hide();
    show();
}

void InstallAccessibleButtons() {
    static bool installed = false;
    if (!installed) QAccessible::installFactory(Factory);
    installed = true;
}

}  // namespace tavelkorn
