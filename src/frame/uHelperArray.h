#pragma once
// Small operations on arrays of integers and texts.
#include "persistence/DTO.CampoValor.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>

// "(1, 2, 3)" for an SQL "in" list; IgnorarZeros leaves zeros out. A list with no number to write gives
// "(null)", so "x in (null)" is valid SQL that matches nothing.
// "not in (null)" matches nothing as well: for "not in" use CondicaoListaSQL.
QString ArrayParaListaSQL(const QList<int32_t>& Valores, bool IgnorarZeros = false);
// "Campo in (1, 2)" or "Campo not in (1, 2)"; with no number to write, "1=0" for "in" and "1=1" for
// "not in".
QString CondicaoListaSQL(const QString& Campo, const QList<int32_t>& Valores, bool IgnorarZeros = false,
                         bool Negada = false);
// Appends every value above 0 of the comma-separated text ("3,x,-2,7" appends 3 and 7).
void SeparaInteiros(QList<int32_t>& Valores, const QString& Texto);
// The text is one of the list's elements (letter case significant).
bool ExisteNaLista(const QString& Texto, const QStringList& Lista);
void AdicionaInteiro(QList<int32_t>& Valores, int32_t Valor);
void AdicionaCampoValor(QList<bv::TCampoValor>& Campos, const bv::TCampoValor& Item);
