/*
 * Serves a flat list of rows to Qt Quick views without storing their values: it holds a row count
 * and role names, and asks a callback for a value by row and role position. Callers change their
 * own data and then announce it through Reset, Reorder or Changed. Pictures go into a shared
 * registry under keys tied to this model, and the destructor removes those still held.
 */
#include "jovanta/platform/ui/RowListModel.h"

#include "internal/PictureRegistry.h"

namespace Jovanta::Platform {

RowListModel::RowListModel(QStringList roles, ValueOf value, QObject* parent)
    : QAbstractListModel(parent), m_roles(std::move(roles)), m_value(std::move(value)) {}

RowListModel::~RowListModel() {
    for (const QString& key : std::as_const(m_pictures)) {
        Internal::PictureRegistry::Instance().Remove(Owner(key));
    }
}

// An unknown name gives -1, which Value turns into an empty variant.
int RowListModel::Role(const QString& name) const {
    return static_cast<int>(m_roles.indexOf(name));
}

QVariant RowListModel::Value(int row, const QString& role) const {
    const int position = Role(role);
    if (position < 0 || row < 0 || row >= m_count) {
        return {};
    }
    return m_value(row, position);
}

void RowListModel::Reset(int count) {
    beginResetModel();
    m_count = std::max(count, 0);
    endResetModel();
}

// The row count stays as it was, so rows added or removed need Reset instead.
void RowListModel::Reorder() {
    // A vertical sort: the view keeps its delegates and place and reads their values again.
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void RowListModel::Changed(int row) {
    if (row >= 0 && row < m_count) {
        emit dataChanged(index(row), index(row));
    }
}

// The model's address keeps equal keys of two live models apart: key "a" in a model at 0x1f40
// becomes "rows-1f40-a".
QString RowListModel::Owner(const QString& key) const {
    return QStringLiteral("rows-%1-%2").arg(reinterpret_cast<quintptr>(this), 0, 16).arg(key);
}

QString RowListModel::PictureUrl(const QString& key, const QImage& picture) {
    // Remembered so that the destructor can remove the entry; putting the same key again leaves
    // one record.
    m_pictures.insert(key);
    return Internal::PictureRegistry::Instance().Put(Owner(key), picture);
}

void RowListModel::DropPicture(const QString& key) {
    if (m_pictures.remove(key)) {
        Internal::PictureRegistry::Instance().Remove(Owner(key));
    }
}

void RowListModel::press(int row) {
    if (row >= 0 && row < m_count && m_onPress) {
        m_onPress(row);
    }
}

int RowListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_count;
}

QVariant RowListModel::data(const QModelIndex& index, int role) const {
    // Roles are numbered from Qt::UserRole in the order of m_roles, as roleNames() publishes them:
    // UserRole + 2 is position 2, the third name.
    const int position = role - Qt::UserRole;
    if (!index.isValid() || index.row() >= m_count || position < 0 || position >= m_roles.size()) {
        return {};
    }
    return m_value(index.row(), position);
}

QHash<int, QByteArray> RowListModel::roleNames() const {
    QHash<int, QByteArray> names;
    for (int i = 0; i < m_roles.size(); ++i) {
        names.insert(Qt::UserRole + i, m_roles[i].toUtf8());
    }
    return names;
}

} // namespace Jovanta::Platform
