#pragma once

// The fixture of one content screen's tests: the content harness, and the screen of one title and
// contents type opened and notified at a step.

#include "jovanta/platform/ui/UiTemplates.h"
#include "jovanta/screens/content/ContentButton.h"
#include "support/ContentHarness.h"

#include <gtest/gtest.h>
#include <vector>

namespace JovantaTest {

using Enum::ContentsOperationType;
using Enum::ContentsStatus;
using Enum::ContentsType;
using Jovanta::Platform::UiTemplates;
using Jovanta::Presenter::ContentButton;
using Kind = RowFactory::Kind;

/// `Base` is `testing::Test`, or `testing::TestWithParam` for a table of screens.
template <class Base = testing::Test> class ContentScreenTest : public Base {
protected:
    /// Every line kind, for the screens that show them all.
    static inline const std::vector<Kind> kAllKinds{Kind::AUTO_READING, Kind::MODERATOR_READING,
                                                    Kind::INSTRUCTION, Kind::EXPLANATION,
                                                    Kind::SPACE};

    ContentScreenTest(ViewTitle title, ContentsType type) : m_title(title), m_type(type) {}

    /// The world fed with the content at `progress`, the screen opened and its first frame run.
    void Open(int progress, ContentsStatus status = ContentsStatus::STARTED) {
        ASSERT_TRUE(h.FeedWorld(m_type, progress, status));
        ASSERT_NE(h.Open(m_title), nullptr);
        h.Frame();
    }
    void Notify(int progress, ContentsStatus status) { h.Notify(m_type, progress, status); }
    [[nodiscard]] ContentsType Type() const { return m_type; }
    static QUrl Image(const QString& path) { return UiTemplates::ImageUrl(path); }

    ContentHarness h;

private:
    ViewTitle m_title;
    ContentsType m_type;
};

} // namespace JovantaTest
