#include "SystemPaper.h"

#ifdef Q_OS_WIN
#include <windows.h>
#elif defined(__GLIBC__)
#include <langinfo.h>
#endif

namespace SystemPaper {

std::optional<QSizeF> millimetres()
{
#ifdef Q_OS_WIN
    DWORD paper = 0;
    if (GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_IPAPERSIZE | LOCALE_RETURN_NUMBER,
                        reinterpret_cast<LPWSTR>(&paper), sizeof paper / sizeof(WCHAR))
        == 0)
        return std::nullopt;
    // The region setting offers these four; they are the printer's DMPAPER_ codes.
    switch (paper) {
    case DMPAPER_LETTER:
        return QSizeF(215.9, 279.4);
    case DMPAPER_LEGAL:
        return QSizeF(215.9, 355.6);
    case DMPAPER_A3:
        return QSizeF(297, 420);
    case DMPAPER_A4:
        return QSizeF(210, 297);
    default:
        return std::nullopt;
    }
#elif defined(__GLIBC__) && defined(_NL_PAPER_WIDTH)
    const int width = int(reinterpret_cast<quintptr>(nl_langinfo(_NL_PAPER_WIDTH)));
    const int height = int(reinterpret_cast<quintptr>(nl_langinfo(_NL_PAPER_HEIGHT)));
    if (width > 0 && height > 0)
        return QSizeF(width, height);
    return std::nullopt;
#else
    return std::nullopt;
#endif
}

} // namespace SystemPaper
