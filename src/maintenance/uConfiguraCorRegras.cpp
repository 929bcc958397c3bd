#include "maintenance/uConfiguraCorRegras.h"

#include "entities/till/Controller.Caixa.h"
#include "persistence/bvLinha.h"
#include "platform/db/Query.h"
#include "platform/rtl/Exceptions.h"

namespace bv::maint {

const char* const TConfiguraCorRegras::kColunasLargura[7] = {"largura_item",       "largura_codigo", "largura_descricao",
                                                             "largura_quantidade", "largura_un",     "largura_unitario",
                                                             "largura_total"};

namespace {

// The members of kColunasLargura's columns, in its order.
constexpr int32_t TCaixa::* kLarguras[7] = {&TCaixa::Largura_Item,       &TCaixa::Largura_Codigo, &TCaixa::Largura_Descricao,
                                            &TCaixa::Largura_Quantidade, &TCaixa::Largura_Un,     &TCaixa::Largura_Unitario,
                                            &TCaixa::Largura_Total};

// The till row as the station holds it, read when it has none yet.
const TCaixa& CaixaLido(bv::pdv::IEstacao& e)
{
  const TCaixa& c = e.Caixa();
  return c.Codcaixa ? c : e.Caixa(true);
}

// The colour columns in the order of TEscolhaCores::cores, with the colour shown while a column is empty.
struct ColunaCor {
  const char* coluna;
  const char* padrao;
};
const ColunaCor kCores[10] = {{"corp1fundo", "clHighlight"}, {"corp1titulo", "clWhite"}, {"corp1menu", "clWhite"},
                              {"corp2fundo", "clHighlight"}, {"corp2titulo", "clWhite"}, {"corp2campo", "clBlack"},
                              {"corp3fundo", "clHighlight"}, {"corp3menu", "clWhite"},   {"corpesquisaproduto", "clBlack"},
                              {"corlistaproduto", "clBlack"}};

uint32_t Cor(const QString& texto)
{
  uint32_t rgb = 0;
  if (!TPDV::CorDeTexto(texto, rgb)) throw bv::Exception(QStringLiteral("'%1' não é uma cor válida").arg(texto));
  return rgb;
}

// The colour of the column and the text it is stored as (its default's while the column is empty).
uint32_t CorDaColuna(bv::db::Query& q, const char* coluna, const char* padrao, QString& nome)
{
  bv::db::Field* f = q.IsEmpty() ? nullptr : q.FindField(QLatin1String(coluna));
  const QString texto = f ? f->AsString().trimmed() : QString();
  nome = texto.isEmpty() ? QLatin1String(padrao) : texto;
  return Cor(nome);
}

} // namespace

namespace {

// The total's font and the header text of the colour row.
struct TLinhaFonteValorTotal final : TbvEntidade {
  BV_ENTIDADE
  int32_t Tamanhofontevalortotal = 0;
  bool Negritofontevalortotal = false;
  QString Textocabecalho;
};

} // namespace

const EntityMeta& TLinhaFonteValorTotal::Meta()
{
  static const EntityMeta& m = entity<TLinhaFonteValorTotal>("uConfiguraCorRegras.TLinhaFonteValorTotal")
                                   .prop(BV_MEMBRO(Tamanhofontevalortotal))
                                   .prop(BV_MEMBRO(Negritofontevalortotal))
                                   .prop(BV_MEMBRO(Textocabecalho))
                                   .build();
  return m;
}

void TConfiguraCorRegras::Abre()
{
  const TCaixa& caixa = CaixaLido(estacao_);
  Offline = caixa.PdvOffline;
  bv::db::Query cores(&estacao_.Conexao());
  cores.SetSQL(QStringLiteral("select * from configuracaocorcaixa"));
  cores.Open();
  for (size_t i = 0; i < Escolha.cores.size(); ++i)
    Escolha.cores[i] = CorDaColuna(cores, kCores[i].coluna, kCores[i].padrao, Escolha.nomes[i]);
  Escolha.corMensagens = CorDaColuna(cores, "codfontemensagens", "clBlack", Escolha.nomeMensagens);
  Escolha.tamanhoFonteValorTotal.clear();
  Escolha.negritoValorTotal = false;
  Escolha.textoCabecalho.clear();
  if (!cores.IsEmpty()) {
    const auto fonte = LeLinha<TLinhaFonteValorTotal>(cores);
    if (fonte.Tamanhofontevalortotal > 0)
      Escolha.tamanhoFonteValorTotal = QString::number(fonte.Tamanhofontevalortotal);
    Escolha.negritoValorTotal = fonte.Negritofontevalortotal;
    Escolha.textoCabecalho = fonte.Textocabecalho;
  }
  for (size_t i = 0; i < Larguras.size(); ++i) Larguras[i] = caixa.*kLarguras[i];
  TamanhoFonteLista = caixa.TamanhoFonteListaProdutos;
  NegritoLista = caixa.NegritoFonteListaProdutos;
}

void TConfiguraCorRegras::Grava()
{
  QList<TCampoValor> valores;
  for (size_t i = 0; i < Larguras.size(); ++i) valores << bv::CampoValor(kLarguras[i], int32_t(Larguras[i]));
  valores << bv::CampoValor(&TCaixa::TamanhoFonteListaProdutos, int32_t(TamanhoFonteLista))
          << bv::CampoValor(&TCaixa::NegritoFonteListaProdutos, NegritoLista);
  TController_Caixa::GetDao(&estacao_.Conexao())
      ->Update(valores, {bv::CampoValor(&TCaixa::Codcaixa, CaixaLido(estacao_).Codcaixa)});
  // The station's till row reads the stored widths whether the colours are stored or refused.
  try {
    TPDV::GravaConfiguracaoCores(Escolha);
  } catch (...) {
    estacao_.Caixa(true);
    throw;
  }
  estacao_.Caixa(true);
}

} // namespace bv::maint
