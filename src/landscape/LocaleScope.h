// Ashvale - landscape
#pragma once

#include <clocale>
#include <locale.h>

namespace ashvale {

/// Formats and parses numbers of this thread in the "C" locale while it lives, so that files are
/// written with a decimal point whatever locale the desktop application chose.
class CLocaleScope {
public:
    CLocaleScope()
    {
        m_c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
        if (m_c)
            m_previous = uselocale(m_c);
    }
    ~CLocaleScope()
    {
        if (m_c) {
            uselocale(m_previous);
            freelocale(m_c);
        }
    }
    CLocaleScope(const CLocaleScope&) = delete;
    CLocaleScope& operator=(const CLocaleScope&) = delete;

private:
    locale_t m_c = static_cast<locale_t>(0);
    locale_t m_previous = static_cast<locale_t>(0);
};

}  // namespace ashvale
