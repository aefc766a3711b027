#pragma once

#include <functional>
#include <QAbstractListModel>
#include <QImage>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace Jovanta::Platform {

/// The rows of a list view in a template, asked for by the view only for the rows it shows: a
/// roster of thousands costs what a screenful costs.
///
/// The presenter owns the rows and answers for one value at a time; each role is a property the
/// row template shows, named as in the template. A row's delegate calls `press(index)` when it is
/// tapped.
class RowListModel : public QAbstractListModel {
    Q_OBJECT
public:
    /// One value of one row, by row and by the role's position in the role list.
    using ValueOf = std::function<QVariant(int row, int role)>;

    RowListModel(QStringList roles, ValueOf value, QObject* parent = nullptr);
    ~RowListModel() override;

    /// The position of a role in the role list, or -1.
    [[nodiscard]] int Role(const QString& name) const;
    [[nodiscard]] const QStringList& Roles() const { return m_roles; }
    /// The value the delegate of `row` shows for `role`; null for an unknown role or row.
    [[nodiscard]] QVariant Value(int row, const QString& role) const;
    [[nodiscard]] int Count() const { return m_count; }

    /// New rows: the view drops its delegates and makes those of the rows it shows.
    void Reset(int count);
    /// The same rows in a new order or with new values: the view keeps its place and delegates.
    void Reorder();
    /// One row's values changed.
    void Changed(int row);

    /// Calls `handler` with the row's index when a row is tapped.
    void OnPress(std::function<void(int row)> handler) { m_onPress = std::move(handler); }

    /// A picture for the delegates, as a URL an image element shows; `key` names it within this
    /// model, so that putting a new picture under a key replaces the old one.
    QString PictureUrl(const QString& key, const QImage& picture);
    void DropPicture(const QString& key);

    /// Called by a row's delegate when it is tapped.
    Q_INVOKABLE void press(int row);

    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

private:
    [[nodiscard]] QString Owner(const QString& key) const;

    QStringList m_roles;
    ValueOf m_value;
    int m_count = 0;
    std::function<void(int)> m_onPress;
    QSet<QString> m_pictures;
};

} // namespace Jovanta::Platform
