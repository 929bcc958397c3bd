#pragma once
// The shop's fiscal rows a test of fiscal documents needs, written once here: the emitter (row 1) with its
// city and tax regime, the NFC-e settings row (homologation; with a certificate, the issuing settings and
// its PFX), the NFC-e series and, when asked, the tax rows the test's products are taxed under. Made after
// the test's own rows it completes them: a city, a regime, an emitter, a series and a tax row are added
// only when missing, every emitter row takes the shop's data, and the settings row is written anew. Every
// value is bound.
#include "platform/db/Connection.h"
#include "platform/rtl/Value.h"
#include "support/bvTestConnection.h"
#include "support/fakes/bvCertificadosTeste.h"

#include <QFile>
#include <QString>

#include <stdexcept>

namespace bvtest {

struct LojaFiscal {
  // The regime row made when there is none: CRT 1 for "Simples Nacional", 3 for "Normal". Empty: none, the
  // emitter without a regime.
  QString Regime = QStringLiteral("Normal");
  // The emitter's city: the row of this key made when missing, as São Paulo (SP, IBGE 3550308). 0: none,
  // the emitter without a city.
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
  // Whether the emitter is a pharmacy (false: its flag left as it is).
  bool Farmacia = false;
  // The NFC-e series 65/1 (key 1) with its next number, made when missing; 0: no series row.
  int NumeroInicioNF = 10;
  // Whether the NFC-e settings row is written (homologation).
  bool ConfiguracaoNFCe = true;
  // Its certificate: the client PFX and password of this set, with the settings of a till that issues
  // (one try, the CSC "000001", contingency left after 600 s or 100 documents). None: the environment only.
  const fakes::CertificadosTeste* Certificado = nullptr;
  // The tax rows every product of the test is taxed under: CFOP 5102 (key 1), the ECF rate row of CTI "TTT"
  // at `Aliquota` with that CFOP, and the NCM `Ncm`.
  bool Tributacao = false;
  double Aliquota = 0;
  QString Ncm = QStringLiteral("09012100");
  // Whether a product written without them takes these rows (the product table's defaults of cti, ncm and
  // codcfop; they stay for the binary's run).
  bool PadraoProduto = false;
};

// The shop of the sale routines' tests: an emitter of "Simples Nacional" without its data or a city, no
// NFC-e settings row, the series from numeroInicioNF, and the tax rows at 0% that products take unless
// they say otherwise.
inline LojaFiscal LojaVenda(int numeroInicioNF = 41)
{
  return {.Regime = QStringLiteral("Simples Nacional"),
          .CodCidade = 0,
          .Cnpj = {},
          .RazaoSocial = {},
          .NomeFantasia = {},
          .Endereco = false,
          .NumeroInicioNF = numeroInicioNF,
          .ConfiguracaoNFCe = false,
          .Tributacao = true,
          .PadraoProduto = true};
}

// The NFC-e settings row written anew: homologation, with the certificate's issuing settings when given.
inline void GravaConfiguracaoNFCe(bv::db::Connection& c, const LojaFiscal& l)
{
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

inline void GravaLojaFiscal(bv::db::Connection& c, const LojaFiscal& l = {})
{
  const auto texto = [](const QString& t) { return t.isEmpty() ? bv::Value::Null() : bv::Value(t); };
  const auto endereco = [&](const QString& t) { return l.Endereco ? texto(t) : bv::Value::Null(); };
  if (l.CodCidade > 0)
    Executa(c,
            QStringLiteral("insert into cidade (codcidade, codigomunicipio, nomecidade, uf) select :cidade, 3550308, "
                           "'São Paulo', 'SP' where not exists (select 1 from cidade where codcidade = :cidade)"),
            {{"cidade", l.CodCidade}});
  if (!l.Regime.isEmpty())
    Executa(c,
            QStringLiteral("insert into regimetributario (codregime, nomeregime) select 1, :regime where not exists "
                           "(select 1 from regimetributario)"),
            {{"regime", l.Regime}});
  Executa(c, l.Regime.isEmpty() ? QStringLiteral("insert into emitente (codemitente) select 1 where not exists (select "
                                                 "1 from emitente)")
                                : QStringLiteral("insert into emitente (codemitente, codregime) select 1, (select "
                                                 "min(codregime) from regimetributario) where not exists (select 1 "
                                                 "from emitente)"));
  Executa(c,
          QStringLiteral("update emitente set cnpjcpf = :cnpj, razaosocial = :razao, nomefantasia = :fantasia, "
                         "codcidade = :cidade, cep = :cep, logradouro = :logradouro, numero = :numero, bairro = "
                         ":bairro, inscricaoestadualrg = :ie, telefone = :telefone"),
          {{"cnpj", texto(l.Cnpj)},
           {"razao", texto(l.RazaoSocial)},
           {"fantasia", texto(l.NomeFantasia)},
           {"cidade", l.CodCidade > 0 ? bv::Value(l.CodCidade) : bv::Value::Null()},
           {"cep", endereco(l.Cep)},
           {"logradouro", endereco(l.Logradouro)},
           {"numero", endereco(l.Numero)},
           {"bairro", endereco(l.Bairro)},
           {"ie", endereco(l.InscricaoEstadual)},
           {"telefone", endereco(l.Telefone)}});
  if (l.Farmacia) Executa(c, QStringLiteral("update emitente set farmacia = true"));
  if (l.NumeroInicioNF > 0)
    Executa(c,
            QStringLiteral("insert into modeloserie (codmodeloserie, modelo, serie, numeroinicionf) select 1, '65', "
                           "'1', :numero where not exists (select 1 from modeloserie where codmodeloserie = 1)"),
            {{"numero", l.NumeroInicioNF}});
  if (l.Tributacao) {
    Executa(c, QStringLiteral("insert into cfop (codcfop, codigo) select 1, 5102 where not exists (select 1 from "
                              "cfop where codcfop = 1)"));
    Executa(c,
            QStringLiteral("insert into aliquotaecf (cti, aliquota, codcfopsaida) select 'TTT', v.a, 1 from (select "
                           "cast(:aliquota as numeric(15, 4)) as a) v where not exists (select 1 from aliquotaecf "
                           "where cti = 'TTT' and aliquota = v.a)"),
            {{"aliquota", l.Aliquota}});
    Executa(c,
            QStringLiteral("insert into ncm (ncm) select v.n from (select cast(:ncm as varchar(10)) as n) v where not "
                           "exists (select 1 from ncm where ncm = v.n)"),
            {{"ncm", l.Ncm}});
  }
  if (l.PadraoProduto) {
    // A default takes no parameter: the NCM goes into the text, digits only.
    for (const QChar ch : l.Ncm)
      if (!ch.isDigit()) throw std::runtime_error("NCM of digits only: " + l.Ncm.toStdString());
    Executa(c, QStringLiteral("alter table produto alter column cti set default 'TTT', alter column ncm set default "
                              "'%1', alter column codcfop set default 1")
                   .arg(l.Ncm));
  }
  if (l.ConfiguracaoNFCe) GravaConfiguracaoNFCe(c, l);
}

} // namespace bvtest
