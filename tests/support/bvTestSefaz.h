#pragma once
// The fake SEFAZ of a test binary and its certificates, set up once here: a test authority, the server's
// certificate for loopback and the shop's client certificate, and the fake that trusts them, each made on
// first use in the binary's temporary folder. A test gives the fake back to its first state as it starts
// and fails on every request it refused as it ends; a program folder is pointed at it by the NFC-e keys of
// its arquivo.ini and the schemas beside it. For binaries that link bv_testfakes and bv_testesquemanfe.
#include "support/bvTestDb.h"
#include "support/bvTestEsquemaNFe.h"
#include "support/fakes/bvCertificadosTeste.h"
#include "support/fakes/bvFakeSefaz.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace bvtest {

// The CN of the shop's client certificate: the emitter's CNPJ of bvTestLojaFiscal.h and of the demo shop,
// valid for thirty days, so a till finds no fault with it at the start.
inline const QString& CnCertificadoLoja()
{
  static const QString cn = QStringLiteral("LOJA TESTE LTDA:11222333000181");
  return cn;
}

inline const fakes::CertificadosTeste& CertificadosSefaz()
{
  static const fakes::CertificadosTeste c(QDir(TempDir()).filePath(QStringLiteral("certificados-sefaz")),
                                          CnCertificadoLoja(), 30);
  return c;
}

inline fakes::FakeSefaz& SefazTeste()
{
  static fakes::FakeSefaz s(CertificadosSefaz(), PastaEsquemasNFe());
  return s;
}

// The fake as a test starts: in reach and speaking, the normal scenario, nothing received or voided, events
// answered 135 and voidings 102, every service in time, each connection closed after its answer; cancellations remembered (the protocol query answers
// 101 for them) as asked.
inline fakes::FakeSefaz& PreparaSefaz(bool lembraCancelamentos = false)
{
  fakes::FakeSefaz& s = SefazTeste();
  s.Volta();
  s.SemHandshake(false);
  s.Cenario(fakes::CenarioSefaz::Normal);
  s.problemas.Clear();
  s.requisicoes.Clear();
  s.chaves.Clear();
  s.canceladas.Clear();
  s.inutilizadas.Clear();
  s.CStatEvento = 135;
  s.CStatInutilizacao = 102;
  s.CStatParalisado = 0;
  s.ConfereAtraso = true;
  s.NcmRecusado({});
  s.ServicosLentos({});
  s.ServicosSemResposta({});
  s.Https().ConexoesPersistentes(false);
  s.LembraCancelamentos = lembraCancelamentos;
  s.ProtocoloPorChave = false;
  s.DhRecbtoStatus({});
  return s;
}

// Every request the fake refused fails the test; they are forgotten then.
inline void ConfereSefaz()
{
  for (const QString& e : SefazTeste().problemas.Todos())
    ADD_FAILURE() << "the fake SEFAZ refused a request: " << e.toStdString();
  SefazTeste().problemas.Clear();
}

// The keys of arquivo.ini's NFC-e section that send a program to the fake (the authority, the services
// table, written in `pasta`, and a generous wait: a loaded machine's fake answers late, and that must not
// send a sale offline), with the schemas linked in `pasta`/Schemas/NFe.
inline std::vector<std::pair<QString, QString>> ChavesSefaz(const QString& pasta)
{
  const QString schemas = QDir(pasta).filePath(QStringLiteral("Schemas"));
  QDir().mkpath(schemas);
  if (!QFileInfo::exists(schemas + QStringLiteral("/NFe")))
    QFile::link(PastaEsquemasNFe(), schemas + QStringLiteral("/NFe"));
  return {{QStringLiteral("CERTIFICADOSCA"), CertificadosSefaz().Ca},
          {QStringLiteral("SERVICOS"), SefazTeste().GravaTabelaServicos(QDir(pasta).filePath(QStringLiteral("tabela")))},
          {QStringLiteral("TEMPOLIMITE"), QStringLiteral("60000")}};
}

} // namespace bvtest
