#pragma once
// The freight legs of a CRT (crossing, national, international): the amounts
// from the percentages and the percentages from fixed amounts. Percentages are
// compared in hundredths and amounts in cents, so 33.3 + 33.3 + 33.4 makes 100
// and fixed legs that add up to the freight leave nothing to spread.
#include <QString>
#include <array>

struct DesgloseFlete {
    enum Tramo { Cruce = 0, Nacional = 1, Internacional = 2 };
    std::array<double, 3> porcentaje{};
    std::array<double, 3> importe{};
    std::array<bool, 3> fijo{};
};

// Hundredths and cents, rounded half away from zero.
long long en_centesimos(double v);

// "Calcular" of the amounts: every leg's amount from the freight and its
// percentage. Answers the message that stops it ("" when it computed).
QString calculo_importes(double flete, DesgloseFlete &d);

// "Calcular" of the percentages: each fixed leg's percentage from its amount,
// the rest of the freight spread over the free legs in proportion to their
// percentages. The percentages are kept with two decimals, as the window
// shows them. Answers the message that stops it ("" when it went through).
QString recalculo_porcentajes(double flete, DesgloseFlete &d);
