#include "entities/company/Controller.Dispositivos.h"

#include "platform/rtl/DateTime.h"

using namespace bv;
using T = TDispositivos;
using C = TController_Dispositivos;

ibvDAO<T> C::GetDao(db::Connection* conn)
{
  return NewDAO<T>(conn, true);
}

std::unique_ptr<T> C::GetDispositivo(const QString& imei, db::Connection* conn)
{
  auto dao = GetDao(conn);
  dao->AddWhere(&T::Imei, imei).Find(0);
  return dao->First();
}

QString C::GetImeiDispositivo(int32_t codDispositivo, db::Connection* conn)
{
  if (codDispositivo <= 0) return {};
  auto dao = GetDao(conn);
  dao->Campos({&T::Imei, &T::Ativo})
      .AddWhere(&T::Coddispositivos, codDispositivo)
      .AddWhere(&T::Ativo, true)
      .Find(1);
  return dao->First()->Imei;
}

bool C::UsaWsV2(const QString& imei, db::Connection* conn)
{
  auto dao = GetDao(conn);
  dao->Campos({&T::Wsv2}).AddWhere(&T::Imei, imei).Find(1);
  return dao->First()->Wsv2;
}

QString C::GetImeiTerminalRecebimento(int32_t codCaixa, db::Connection* conn)
{
  {
    auto dao = GetDao(conn);
    dao->Campos({&T::Coddispositivos, &T::CodDispositivoTr})
        .AddWhere(&T::CodCaixa, codCaixa)
        .AddWhere(&T::ModalidadeApp, ModalidadeTerminal, twDiferente)
        .Order(&T::Coddispositivos)
        .Find(1);
    const int32_t tr = dao->First()->CodDispositivoTr;
    if (tr > 0) {
      QString imei = GetImeiDispositivo(tr, conn);
      if (!imei.isEmpty()) return imei;
    }
  }
  auto dao = GetDao(conn);
  dao->Campos({&T::Imei})
      .AddWhere(&T::CodCaixa, codCaixa)
      .AddWhere(&T::ModalidadeApp, ModalidadeTerminal)
      .AddWhere(&T::Ativo, true)
      .Order(&T::Coddispositivos)
      .Find(1);
  return dao->First()->Imei;
}

void C::RegistraDispositivo(const QString& imei, int32_t codCaixa, const QString& modalidadeApp,
                            db::Connection* conn)
{
  const auto atual = GetDispositivo(imei, conn);
  if (atual->Coddispositivos > 0 && atual->Imei == imei) {
    GetDao(conn)->Update({CampoValor(&T::Ativo, true), CampoValor(&T::CodCaixa, codCaixa),
                          CampoValor(&T::ModalidadeApp, modalidadeApp), CampoValor(&T::Updated_at, Now())},
                         {CampoValor(&T::Imei, imei)});
    return;
  }
  T novo;
  novo.Imei = imei;
  novo.Ativo = true;
  novo.CodCaixa = codCaixa;
  novo.ModalidadeApp = modalidadeApp;
  novo.Online = false;
  novo.Created_at = Now();
  novo.Updated_at = Now();
  GetDao(conn)->InsertOrUpdate(novo, 0);
}

bool C::VinculaTerminalRecebimento(int32_t codCaixa, db::Connection* conn)
{
  if (codCaixa <= 0) return false;
  {
    auto dao = GetDao(conn);
    dao->Campos({&T::Coddispositivos})
        .AddWhere(&T::CodCaixa, codCaixa)
        .AddWhere(&T::ModalidadeApp, ModalidadeTerminal)
        .AddWhere(&T::Ativo, true)
        .Find(1);
    if (dao->First()->Coddispositivos > 0) return true;
  }
  // A free terminal found here may be taken by another till before the write; the write holds only
  // while it is still free, and the next free one is tried otherwise.
  for (;;) {
    auto dao = GetDao(conn);
    dao->Campos({&T::Coddispositivos})
        .AddWhere(&T::ModalidadeApp, ModalidadeTerminal)
        .AddWhere(&T::Ativo, true)
        .AddWhereIsNull(&T::CodCaixa)
        .Order(&T::Coddispositivos)
        .Find(1);
    const int32_t livre = dao->First()->Coddispositivos;
    if (livre <= 0) return false;
    if (GetDao(conn)->UpdateCondicional(
            {CampoValor(&T::CodCaixa, codCaixa), CampoValor(&T::Updated_at, Now())},
            {CampoValor(&T::Coddispositivos, livre), CampoValor(&T::ModalidadeApp, ModalidadeTerminal),
             CampoValor(&T::Ativo, true), NovoCampoValorNull(Membro<T>(&T::CodCaixa).Nome())}))
      return true;
  }
}
