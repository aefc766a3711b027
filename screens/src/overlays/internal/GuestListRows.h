#pragma once

#include "jovanta/scripts/ListStruct.h"

#include <array>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace Jovanta::Presenter::Internal {

/// What one row of the guest list shows: a value per role of the row template, from the row's
/// data and whether the row is highlighted.
class GuestListRows {
public:
    enum Role {
        kRowColour,
        kStatusText,
        kStatusColour,
        kNumberText,
        kNumberColour,
        kPictureText,
        kPictureColour,
        kPhoto,
        kCategoryText,
        kCategoryColour,
        kNameText,
        kNameColour,
        kLastText,
        kLastColour,
        kControllerIdText,
        kEnabled,
    };

    static const QString kTemplate;
    /// The column objects of the row template, each with its text in "Text".
    static const std::array<QString, 6> kColumns;
    static const QString kControllerId;
    static const QString kPhotoPath;

    /// The role names, each a property of the row template's root.
    static const QStringList& RoleNames();
    /// The value of `role` for a row; a highlighted row is yellow and its white texts black.
    /// `kPhoto` is left to the caller (the URL of the decoded picture).
    static QVariant Value(const Utility::ListStruct& row, bool highlighted, Role role);
};

} // namespace Jovanta::Presenter::Internal
