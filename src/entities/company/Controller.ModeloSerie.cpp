#include "entities/company/Controller.ModeloSerie.h"

#include "platform/db/Query.h"
#include "platform/rtl/Exceptions.h"

using namespace bv;
using T = TModeloSerie;

namespace {

[[noreturn]] void SerieInexistente(int32_t cod)
{
  throw Exception(QStringLiteral("Série fiscal %1 não cadastrada (modeloserie)").arg(cod));
}

// Adds one to the series and returns the number taken; the series row's lock orders concurrent takers.
int32_t Toma(int32_t cod, db::Connection* conn)
{
  auto dao = TController_ModeloSerie::GetDao(conn);
  try {
    const Value novo = dao->Incrementa(Membro<T>(&T::Numeroinicionf).Nome(), Value(int32_t(1)),
                                       {CampoValor(&T::Codmodeloserie, cod)});
    return novo.ToInt32() - 1;
  } catch (const Exception&) {
    TController_ModeloSerie::GetNumeroInicioNF(cod, conn); // raises for an unknown series
    throw;
  }
}

} // namespace

ibvDAO<T> TController_ModeloSerie::GetDao(db::Connection* conn)
{
  return NewDAO<T>(conn, true);
}

int32_t TController_ModeloSerie::GetNumeroInicioNF(int32_t codModeloSerie, db::Connection* conn)
{
  auto dao = GetDao(conn);
  dao->Campos({&T::Numeroinicionf}).AddWhere(&T::Codmodeloserie, codModeloSerie).Find(1);
  if (dao->Itens().Count() == 0) SerieInexistente(codModeloSerie);
  return dao->Itens()[0].Numeroinicionf;
}

int32_t TController_ModeloSerie::IncrementaNumero(int32_t codModeloSerie, db::Connection* conn)
{
  return Toma(codModeloSerie, conn);
}

bool TController_ModeloSerie::DecrementaNumero(int32_t codModeloSerie, int32_t numero, db::Connection* conn)
{
  bool devolvido = false;
  if (numero >= 1)
    devolvido = GetDao(conn)->UpdateCondicional(
        {CampoValor(&T::Numeroinicionf, numero)},
        {CampoValor(&T::Codmodeloserie, codModeloSerie), CampoValor(&T::Numeroinicionf, numero + 1)});
  if (!devolvido) GetNumeroInicioNF(codModeloSerie, conn); // raises for an unknown series
  return devolvido;
}

int32_t TController_ModeloSerie::GetCodModelo0(db::Connection* conn)
{
  auto dao = GetDao(conn);
  db::Query q(dao->Conn());
  q.SetSQL(QStringLiteral("select garante_modelo0()"));
  q.Open();
  return q.Fields(0).AsInteger();
}

int32_t TController_ModeloSerie::ProximoNumeroModelo0(db::Connection* conn)
{
  return Toma(GetCodModelo0(conn), conn);
}

std::unique_ptr<T> TController_ModeloSerie::GetModeloSerie(int32_t codModeloSerie, db::Connection* conn)
{
  auto dao = GetDao(conn);
  dao->AddWhere(&T::Codmodeloserie, codModeloSerie).Find(1);
  return dao->First();
}
