#pragma once
// The columns a back-office list shows: field name, the SQL term it is read from, title, kind, width and
// whether it is shown. Everything that reaches SQL text from a list (conditions, orderings, searches) names
// one of these columns, so a name typed or stored elsewhere never becomes SQL by itself.
#include "platform/db/DbTypes.h"

#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

namespace bv::retaguarda {

enum class TTipoColuna { Texto, Inteiro, Decimal, Data, Logico };

struct TColunaLista {
  QString Campo;  // field name of the list query
  QString Origem; // the term conditions and orderings use ("b.nome"); empty: the field name
  QString Titulo; // display label
  TTipoColuna Tipo = TTipoColuna::Texto;
  int Largura = 0; // characters, 0: the grid's choice
  bool Visivel = true;
  bool Moeda = false; // a decimal shown as money ("R$ 1.234,50")

  QString Termo() const { return Origem.isEmpty() ? Campo : Origem; }
};

// A decimal column shown as money.
inline TColunaLista ColunaMoeda(QString campo, QString origem, QString titulo, int largura)
{
  return {std::move(campo), std::move(origem), std::move(titulo), TTipoColuna::Decimal, largura, true, true};
}

// The field class name a typed filter is chosen by ("TStringField" ...).
QString NomeClasseCampo(TTipoColuna t);
TTipoColuna TipoPorCampo(db::TFieldType t);

class TColunasLista {
public:
  TColunasLista() = default;
  TColunasLista(std::vector<TColunaLista> c);

  const std::vector<TColunaLista>& Todas() const { return colunas_; }
  int Count() const { return int(colunas_.size()); }
  const TColunaLista& operator[](int i) const { return colunas_.at(size_t(i)); }
  // By field name, letter case aside; null when the list has no such column.
  const TColunaLista* PorCampo(const QString& campo) const;
  int IndiceCampo(const QString& campo) const;
  // By title (arrows of the grid removed); null when none.
  const TColunaLista* PorTitulo(const QString& titulo) const;
  // The column of that field; raises "Coluna Não Pertence à Lista: <campo>" otherwise.
  const TColunaLista& Exige(const QString& campo) const;
  std::vector<const TColunaLista*> Visiveis() const;

private:
  std::vector<TColunaLista> colunas_;
};

// A title without the grid's ordering arrows (" ↓", " ↑").
QString TituloSemSeta(QString titulo);
// Text split into terms: blanks and "*" separate, text between two "|" stays one term; empty terms dropped.
QStringList SeparaTermos(const QString& texto);
// Every name that reaches SQL text is checked with this: letters, digits, "_" and at most one ".".
bool IdentificadorValido(const QString& nome);

} // namespace bv::retaguarda
