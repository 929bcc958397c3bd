#include "frame/uFuncoesDocumentos.h"
#include "support/bvTestPresenter.h"

#include <gtest/gtest.h>

namespace test_documentos {

using bvtest::PresenterTeste;

namespace {

struct CasoDocumento {
  const char* texto;
  bool valido;
  const char* formatado; // FormataCPFCNPJ
  const char* mensagem;  // MensagemCPFCNPJ
};

TEST(Documentos, ValidaEFormataPeloTipoDoTextoLimpo)
{
  const CasoDocumento casos[] = {
      {"529.982.247-25", true, "529.982.247-25", ""},
      {"52998224725", true, "529.982.247-25", ""},
      {"529.982.247-24", false, "529.982.247-24", "CPF inválido"},
      {"111.111.111-11", false, "111.111.111-11", "CPF inválido"},
      // a text of the wrong length is formatted as it stands: no digit is added
      {"5299822472", false, "5299822472", "CPF deve ter 11 dígitos"},
      {"1.234", false, "1234", "CPF deve ter 11 dígitos"},
      {"", false, "", "CPF não informado"},
      {"11.222.333/0001-81", true, "11.222.333/0001-81", ""},
      {"11222333000181", true, "11.222.333/0001-81", ""},
      {"11.222.333/0001-82", false, "11.222.333/0001-82", "CNPJ inválido"},
      // letters count as their code minus 48, typed in either case
      {"12.ABC.345/01DE-35", true, "12.ABC.345/01DE-35", ""},
      {"12.abc.345/01de-35", true, "12.ABC.345/01DE-35", ""},
      {"12.ABC.345/01DE-36", false, "12.ABC.345/01DE-36", "CNPJ inválido"},
      // 12 or 13 characters: a CNPJ of the wrong length
      {"112223330001", false, "112223330001", "CNPJ deve ter 14 caracteres"},
      {"11.222.333/0001-8", false, "1122233300018", "CNPJ deve ter 14 caracteres"},
      // typed with blanks or other marks between and around: cleaned before the check
      {" 529 982 247 25 ", true, "529.982.247-25", ""},
      {"529 982 247 24", false, "529.982.247-24", "CPF inválido"},
      {"11.222.333/0001-81 ", true, "11.222.333/0001-81", ""},
      {" 11 222 333 0001 81", true, "11.222.333/0001-81", ""},
      {"529*982*247*25", true, "529.982.247-25", ""},
      {"12.abc.345_01de-35\t", true, "12.ABC.345/01DE-35", ""},
      {"   ", false, "", "CPF não informado"},
      // a letter in a text of a CPF's length is kept, upper-cased, as the validator sees it
      {"529.982.247-2x", false, "529.982.247-2X", "CPF deve ter 11 dígitos"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.texto);
    const QString t = QString::fromUtf8(c.texto);
    EXPECT_EQ(ValidaCPFCNPJ(t), c.valido);
    EXPECT_EQ(MensagemCPFCNPJ(t), QString::fromUtf8(c.mensagem));
    EXPECT_EQ(FormataCPFCNPJ(t), QString::fromUtf8(c.formatado));
  }
}

TEST(Documentos, LimpezaETipo)
{
  EXPECT_EQ(LimpaDocumento(QStringLiteral("12.abc.345/01de-35 ")), QStringLiteral("12ABC34501DE35"));
  EXPECT_EQ(SomenteNumeros(QStringLiteral("12.abc.345/01de-35")), QStringLiteral("123450135"));
  EXPECT_FALSE(EhCNPJ(QStringLiteral("529.982.247-25")));
  EXPECT_TRUE(EhCNPJ(QStringLiteral("1122.2333.0001")));
  // one kind asked for explicitly: a CNPJ is not a CPF
  EXPECT_FALSE(ValidaCPF(QStringLiteral("11.222.333/0001-81")));
  EXPECT_TRUE(ValidaCNPJ(QStringLiteral("11.222.333/0001-81")));
  // an empty document is refused whichever kind is asked for
  EXPECT_FALSE(ValidaCNPJ(QString()));
  EXPECT_EQ(MensagemCNPJ(QStringLiteral(" ./- ")), QStringLiteral("CNPJ não informado"));
  EXPECT_EQ(FormataCPF(QStringLiteral("52998224725")), QStringLiteral("529.982.247-25"));
  // each kind's routines clean the text too
  EXPECT_TRUE(ValidaCPF(QStringLiteral("529 982 247 25")));
  EXPECT_TRUE(MensagemCNPJ(QStringLiteral(" 11.222.333/0001-81 ")).isEmpty());
  EXPECT_EQ(FormataCNPJ(QStringLiteral("11 222 333 0001 81")), QStringLiteral("11.222.333/0001-81"));
}

class DocumentosMensagem : public ::testing::Test {
protected:
  void SetUp() override { antigo = bv::ui::SetPresenter(presenter); }
  void TearDown() override { bv::ui::SetPresenter(antigo); }
  std::shared_ptr<PresenterTeste> presenter = std::make_shared<PresenterTeste>();
  std::shared_ptr<bv::ui::Presenter> antigo;
};

TEST_F(DocumentosMensagem, SoOInvalidoMostraAMensagemDoValidador)
{
  EXPECT_EQ(ValidaFormataCPFCNPJ(QStringLiteral("11222333000181")), QStringLiteral("11.222.333/0001-81"));
  EXPECT_TRUE(presenter->Textos().isEmpty());
  // the other routines answer an invalid document without showing anything
  EXPECT_EQ(MensagemCPFCNPJ(QStringLiteral("52998224724")), QStringLiteral("CPF inválido"));
  EXPECT_FALSE(ValidaCPFCNPJ(QStringLiteral("11.222.333/0001-82")));
  EXPECT_EQ(FormataCPFCNPJ(QStringLiteral("52998224724")), QStringLiteral("529.982.247-24"));
  EXPECT_TRUE(presenter->vistos.empty());
  EXPECT_EQ(ValidaFormataCPFCNPJ(QStringLiteral("52998224724")), QString());
  EXPECT_EQ(ValidaFormataCPFCNPJ(QStringLiteral("11.222.333/0001-82")), QString());
  EXPECT_EQ(presenter->Textos(),
            (QStringList{QStringLiteral("CPF inválido"), QStringLiteral("CNPJ inválido")}));
  ASSERT_EQ(presenter->vistos.size(), 2u);
  for (const auto& visto : presenter->vistos)
    EXPECT_EQ(visto.Tipo, bv::TAPressioneESC) << "a notice left by Esc";
}

} // namespace

} // namespace test_documentos
