#include "frame/uSelecioneacidadeRegras.h"

#include "platform/db/Field.h"

TSelecaoCidadeRegras::TSelecaoCidadeRegras(bv::db::Query& Lista, bv::db::Query& Cliente)
    : Lista(Lista), Cliente(Cliente)
{
}

void TSelecaoCidadeRegras::Inicia()
{
  Lista.Close();
  Lista.Open();
}

bool TSelecaoCidadeRegras::Pesquisa(const QString& Texto)
{
  if (!Lista.Active() || Texto.isEmpty()) return false;
  return Lista.Locate(QStringLiteral("nomecidade"), bv::Value(Texto),
                      bv::db::loCaseInsensitive | bv::db::loPartialKey);
}

void TSelecaoCidadeRegras::Grava(const bv::Value& v)
{
  Escolheu = true;
  Cidade = v;
  const auto estado = Cliente.State();
  if (estado != bv::db::dsEdit && estado != bv::db::dsInsert) return;
  bv::db::Field& f = Cliente.FieldByName(QStringLiteral("codcidade"));
  if (v.IsEmpty())
    f.Clear();
  else
    f.SetAsInteger(v.ToInt32());
}

void TSelecaoCidadeRegras::Confirmar()
{
  if (!Lista.Active() || Lista.IsEmpty()) return;
  Grava(bv::Value(Lista.FieldByName(QStringLiteral("codcidade")).AsInteger()));
}

void TSelecaoCidadeRegras::Esc()
{
  Grava(bv::Value());
}
