#pragma once

#include "GuestPhotoCache.h"
#include "jovanta/platform/ui/UiElement.h"
#include "jovanta/scripts/ListStruct.h"

#include <array>
#include <QString>
#include <vector>

namespace Jovanta::Presenter::Internal {

/// One row object of the guest list: its columns filled from a row, its highlight, and its photo
/// shown as soon as the picture is decoded.
class GuestListRecordView {
public:
    static const QString kTemplate;
    /// The column objects, each with its text in "Text".
    static const std::array<QString, 6> kColumns;
    static const QString kControllerId;
    static const QString kPhoto;

    /// Fills `row`, a new instance of the row template; `photo` is empty for a guest without one.
    GuestListRecordView(Platform::UiElement row, const Utility::ListStruct& data,
                        GuestPhotoCache::PhotoRef photo);

    [[nodiscard]] const Platform::UiElement& Row() const { return m_row; }
    /// Yellow with black texts where they were white, or black with white texts again.
    void SetHighlighted(bool highlighted) const;
    /// Shows the photo once it is decoded; true when there is nothing more to show.
    bool ShowPhotoWhenReady();

private:
    Platform::UiElement m_row;
    std::array<Platform::UiElement, 6> m_texts;
    Platform::UiElement m_photo;
    GuestPhotoCache::PhotoRef m_photoRef;
};

} // namespace Jovanta::Presenter::Internal
