#pragma once
// The shop's fiscal rows a test of fiscal documents needs, written once here: the emitter (row 1) with its
// city and tax regime, the NFC-e settings row (homologation; with a certificate, the issuing settings and
// its PFX) and the NFC-e series. Made after the test's own rows it completes them: a city, a regime and an
// emitter are added only when missing, every emitter row takes the shop's data, and the settings row is
// written anew. Every value is bound.
#include "platform/db/Connection.h"
#include "platform/rtl/Value.h"
#include "support/bvTestConnection.h"
#include "support/fakes/bvCertificadosTeste.h"

#include <QFile>
#include <QString>

#include <stdexcept>

namespace bvtest {

struct LojaFiscal {
  // The regime row made when there is none: CRT 1 for "Simples Nacional", 3 for "Normal".
  QString Regime = QStringLiteral("Normal");
  // The emitter's city: the row of this key made when missing, as São Paulo (SP, IBGE 3550308).
  int CodCidade = 1;
  // The emitter's data; an empty text is stored as null.
  QString Cnpj = QStringLiteral("11.222.333/0001-81");
  QString RazaoSocial = QStringLiteral("Loja Teste Ltda");
  QString NomeFantasia = QStringLiteral("Loja Teste");
  QString Cep = QStringLiteral("01001-000");
  QString Logradouro = QStringLiteral("Rua Um");
  QString Numero = QStringLiteral("100");
  QString Bairro = QStringLiteral("Centro");
  QString InscricaoEstadual = QStringLiteral("111222333444");
  QString Telefone = QStringLiteral("1133334444");
  // Whether the address, the state registration and the phone above are written (false: left null).
  bool Endereco = true;
  // The NFC-e series 65/1 (key 1) with its next number, made when missing; 0: no series row.
  int NumeroInicioNF = 10;
  // Whether the NFC-e settings row is written (homologation).
  bool ConfiguracaoNFCe = true;
  // Its certificate: the client PFX and password of this set, with the settings of a till that issues
  // (one try, the CSC "000001", contingency left after 600 s or 100 documents). None: the environment only.
  const fakes::CertificadosTeste* Certificado = nullptr;
};

inline void GravaLojaFiscal(bv::db::Connection& c, const LojaFiscal& l = {})
{
  const auto texto = [](const QString& t) { return t.isEmpty() ? bv::Value::Null() : bv::Value(t); };
  const auto endereco = [&](const QString& t) { return l.Endereco ? texto(t) : bv::Value::Null(); };
  Executa(c,
          QStringLiteral("insert into cidade (codcidade, codigomunicipio, nomecidade, uf) select :cidade, 3550308, "
                         "'São Paulo', 'SP' where not exists (select 1 from cidade where codcidade = :cidade)"),
          {{"cidade", l.CodCidade}});
  Executa(c,
          QStringLiteral("insert into regimetributario (codregime, nomeregime) select 1, :regime where not exists "
                         "(select 1 from regimetributario)"),
          {{"regime", l.Regime}});
  Executa(c, QStringLiteral("insert into emitente (codemitente, codregime) select 1, (select min(codregime) from "
                            "regimetributario) where not exists (select 1 from emitente)"));
  Executa(c,
          QStringLiteral("update emitente set cnpjcpf = :cnpj, razaosocial = :razao, nomefantasia = :fantasia, "
                         "codcidade = :cidade, cep = :cep, logradouro = :logradouro, numero = :numero, bairro = "
                         ":bairro, inscricaoestadualrg = :ie, telefone = :telefone"),
          {{"cnpj", texto(l.Cnpj)},
           {"razao", texto(l.RazaoSocial)},
           {"fantasia", texto(l.NomeFantasia)},
           {"cidade", l.CodCidade},
           {"cep", endereco(l.Cep)},
           {"logradouro", endereco(l.Logradouro)},
           {"numero", endereco(l.Numero)},
           {"bairro", endereco(l.Bairro)},
           {"ie", endereco(l.InscricaoEstadual)},
           {"telefone", endereco(l.Telefone)}});
  if (l.NumeroInicioNF > 0)
    Executa(c,
            QStringLiteral("insert into modeloserie (codmodeloserie, modelo, serie, numeroinicionf) select 1, '65', "
                           "'1', :numero where not exists (select 1 from modeloserie where codmodeloserie = 1)"),
            {{"numero", l.NumeroInicioNF}});
  if (!l.ConfiguracaoNFCe) return;
  Executa(c, QStringLiteral("delete from configuracaonfce"));
  if (!l.Certificado) {
    Executa(c, QStringLiteral("insert into configuracaonfce (webservicesambiente) values ('Homologação')"));
    return;
  }
  QFile pfx(l.Certificado->ClientePfx);
  if (!pfx.open(QIODevice::ReadOnly)) throw std::runtime_error("cannot read " + pfx.fileName().toStdString());
  Executa(c,
          QStringLiteral("insert into configuracaonfce (webservicesambiente, webservicestentativas, senhapfx, "
                         "geralidtoken, geraltoken, temposaidacontigencia, qtdemcontigencia, certificadopfx) values "
                         "('Homologação', '1', :senha, '000001', 'A1B2C3D4E5F6G7H8I9J0K1L2M3N4O5P6', 600, 100, :pfx)"),
          {{"senha", l.Certificado->SenhaPfx}, {"pfx", pfx.readAll()}});
}

} // namespace bvtest
