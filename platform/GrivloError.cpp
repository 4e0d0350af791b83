/*
 * Throws the list's out-of-range error, with its text naming the index given.
 */
#include "GrivloError.h"

void throwListIndexError(qint64 index)
{
    throw GrivloError(QStringLiteral("List index out of bounds (%1)").arg(index));
}
