/*
 * Filters the text down to digits and one point, then converts what is left: "1,234.5 kbps" gives
 * 1234.5, "1.2.3" gives 1.2. The result is zeroed first, so each failure leaves 0.
 */
#include "items/ParseDecimalText.h"

#include <charconv>
#include <cmath>
#include <string>

bool ParseDecimalText(const QString& text, double& value)
{
    value = 0;

    std::string number;
    bool seenPoint = false;
    for (const QChar c : text) {
        if (c >= u'0' && c <= u'9') {
            number += char(c.unicode());
        } else if (c == u'.') {
            if (seenPoint)
                break;
            seenPoint = true;
            number += '.';
        }
    }

    if (number.empty() || number == ".")
        return false;
    // Pads a bare point on either side: ".5" becomes "0.5", "5." becomes "5.0".
    if (number.front() == '.')
        number.insert(number.begin(), '0');
    if (number.back() == '.')
        number += '0';

    // from_chars reads the point whatever the process locale says.
    double result = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), result);
    if (error != std::errc() || end != number.data() + number.size() || std::isinf(result))
        return false;
    value = result;
    return true;
}
