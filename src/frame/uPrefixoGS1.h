#pragma once
// The GS1 prefix of a trade item's GTIN.
#include <QString>

// True when the GTIN-8, 12, 13 or 14 (digits only; check digit not checked here) starts with a prefix
// that GS1 assigns to trade items: a member organisation's range, the Global Office's GTIN-8 ranges or
// the ISSN/ISBN ranges. Restricted-circulation numbers (in-store and weight codes: GTIN-8 starting with
// 0 or 2, prefixes 020-029, 040-049 and 200-299), coupons and refund receipts (050-059, 980-999), the
// demonstration prefix 952, unassigned ranges and an all-zero code are refused. A GTIN-12 is read with
// a leading zero, a GTIN-14 without its indicator digit, and a GTIN-13 of the form 00000 + GTIN-8 as that
// GTIN-8.
bool PrefixoGS1Valido(const QString& Gtin);
