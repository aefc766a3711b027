#pragma once

// A finger on the real window, through Qt's touch events as a tablet's screen delivers them:
// taps, holds and drags at an element's place.

#include <QPointingDevice>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

namespace JovantaTest {

class Finger {
public:
    explicit Finger(QQuickWindow* window) : m_window(window) {}

    /// The window's point at the centre of `item`, shifted by `offset` (window pixels).
    static QPoint Centre(const QQuickItem* item, QPoint offset = {}) {
        return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint() + offset;
    }

    void Down(QPoint at) {
        m_at = at;
        QTest::touchEvent(m_window, Device()).press(0, at, m_window);
    }
    /// Moves in steps of a few pixels, as a finger's events come at 60 a second.
    void MoveTo(QPoint to, int steps = 20) {
        const QPoint from = m_at;
        for (int i = 1; i <= steps; ++i) {
            m_at = from + (to - from) * i / steps;
            QTest::touchEvent(m_window, Device()).move(0, m_at, m_window);
        }
    }
    void Up() { QTest::touchEvent(m_window, Device()).release(0, m_at, m_window); }
    void Tap(const QQuickItem* item) {
        Down(Centre(item));
        Up();
    }
    /// Down at the centre of `item`, `dy` window pixels down (up when negative), and up.
    void Drag(const QQuickItem* item, int dy) {
        Down(Centre(item));
        MoveTo(m_at + QPoint(0, dy));
        Up();
    }

private:
    static QPointingDevice* Device() {
        static QPointingDevice* const device = QTest::createTouchDevice();
        return device;
    }

    QQuickWindow* m_window;
    QPoint m_at;
};

} // namespace JovantaTest
