#pragma once
#include <QIcon>
#include <QIconEngine>
#include <functional>
#include <optional>

// An icon built the first time it is drawn or its pixmaps are asked for: a
// start decodes only the pictures it shows (the tool buttons' pictures, the
// tool bars' extension arrows). Whether it is null is known without building
// it (a button's layout asks that of every button).
class icono_diferido_t : public QIconEngine {
public:
    icono_diferido_t(std::function<QIcon()> armo, bool nulo) : armo_(std::move(armo)), nulo_(nulo) {}
    QIconEngine *clone() const override
    {
        auto *c = new icono_diferido_t(armo_, nulo_);
        c->icono_ = icono_;
        return c;
    }
    void paint(QPainter *p, const QRect &r, QIcon::Mode m, QIcon::State s) override
    {
        icono().paint(p, r, Qt::AlignCenter, m, s);
    }
    QPixmap pixmap(const QSize &t, QIcon::Mode m, QIcon::State s) override { return icono().pixmap(t, m, s); }
    QPixmap scaledPixmap(const QSize &t, QIcon::Mode m, QIcon::State s, qreal escala) override
    {
        return icono().pixmap(t, escala, m, s);
    }
    QSize actualSize(const QSize &t, QIcon::Mode m, QIcon::State s) override { return icono().actualSize(t, m, s); }
    QList<QSize> availableSizes(QIcon::Mode m, QIcon::State s) override { return icono().availableSizes(m, s); }
    bool isNull() override { return nulo_; }
    QString key() const override { return QStringLiteral("icono_diferido"); }

private:
    QIcon &icono()
    {
        if (!icono_)
            icono_ = armo_();
        return *icono_;
    }
    std::function<QIcon()> armo_;
    bool nulo_;
    std::optional<QIcon> icono_;
};
