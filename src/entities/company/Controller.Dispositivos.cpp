#include "entities/company/Controller.Dispositivos.h"

#include "entities/company/bvGanchosEmpresa.h"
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
  if (empresa::ganchos::BancoUnificado && empresa::ganchos::BancoUnificado()) return true;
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
  if (atual->Imei == imei) {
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
  // Any active terminal moves to this till, also one that served another till; a terminal no till holds
  // goes first. The write holds only while the terminal is as read (active, the same till or none), so
  // a till that another one overtook reads again.
  for (;;) {
    auto dao = GetDao(conn);
    dao->Campos({&T::Coddispositivos, &T::CodCaixa})
        .AddWhere(&T::ModalidadeApp, ModalidadeTerminal)
        .AddWhere(&T::Ativo, true)
        .Order({NovoCampoOrderRaw(QStringLiteral("codcaixa is not null"), tcoCrescente),
                NovoCampoOrder(Membro<T>(&T::Coddispositivos).Nome(), tcoCrescente, true)})
        .Find(1);
    const auto lido = dao->First();
    if (lido->Coddispositivos <= 0) return false;
    const auto move = [&](const QList<TCampoValor>& dono) {
      return GetDao(conn)->UpdateCondicional(
          {CampoValor(&T::CodCaixa, codCaixa), CampoValor(&T::Updated_at, Now())},
          QList<TCampoValor>{CampoValor(&T::Coddispositivos, lido->Coddispositivos),
                             CampoValor(&T::ModalidadeApp, ModalidadeTerminal), CampoValor(&T::Ativo, true)} +
              dono);
    };
    // A till number read as 0 is no till or till 0 (a key of 0 compares as null, hence the two bounds).
    if (lido->CodCaixa != 0 ? move({CampoValor(&T::CodCaixa, lido->CodCaixa)})
                            : move({NovoCampoValorNull(Membro<T>(&T::CodCaixa).Nome())}) ||
                                  move({CampoValor(&T::CodCaixa, 0, twMaiorIgual),
                                        CampoValor(&T::CodCaixa, 0, twMenorIgual)}))
      return true;
  }
}
