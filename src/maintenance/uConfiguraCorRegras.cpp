#include "maintenance/uConfiguraCorRegras.h"

#include "frame/uDM1.h"
#include "platform/rtl/Exceptions.h"
#include "till/uPDVInterno.h"

namespace bv::maint {

const char* const TConfiguraCorRegras::kColunasLargura[7] = {"largura_item",       "largura_codigo", "largura_descricao",
                                                             "largura_quantidade", "largura_un",     "largura_unitario",
                                                             "largura_total"};

namespace {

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

uint32_t CorDaColuna(bv::db::Query& q, const char* coluna, const char* padrao)
{
  bv::db::Field* f = q.IsEmpty() ? nullptr : q.FindField(QLatin1String(coluna));
  const QString texto = f ? f->AsString().trimmed() : QString();
  return Cor(texto.isEmpty() ? QLatin1String(padrao) : texto);
}

} // namespace

void TConfiguraCorRegras::Abre()
{
  if (!DM1->QCaixa.Active()) DM1->QCaixa.Open();
  Offline = bv::pdv::Caixa("pdvoffline").AsBoolean();
  bv::db::Query& cores = DM1->TabCores;
  cores.Active() ? cores.Refresh() : cores.Open();
  for (size_t i = 0; i < Escolha.cores.size(); ++i) Escolha.cores[i] = CorDaColuna(cores, kCores[i].coluna, kCores[i].padrao);
  Escolha.corMensagens = CorDaColuna(cores, "codfontemensagens", "clBlack");
  Escolha.tamanhoFonteValorTotal.clear();
  Escolha.negritoValorTotal = false;
  Escolha.textoCabecalho.clear();
  if (!cores.IsEmpty()) {
    const int tamanho = cores.FieldByName(QStringLiteral("tamanhofontevalortotal")).AsInteger();
    if (tamanho > 0) Escolha.tamanhoFonteValorTotal = QString::number(tamanho);
    Escolha.negritoValorTotal = cores.FieldByName(QStringLiteral("negritofontevalortotal")).AsBoolean();
    Escolha.textoCabecalho = cores.FieldByName(QStringLiteral("textocabecalho")).AsString();
  }
  for (size_t i = 0; i < Larguras.size(); ++i) Larguras[i] = bv::pdv::Caixa(kColunasLargura[i]).AsInteger();
  TamanhoFonteLista = bv::pdv::Caixa("tamanhofontelistaprodutos").AsInteger();
  NegritoLista = bv::pdv::Caixa("negritofontelistaprodutos").AsBoolean();
}

void TConfiguraCorRegras::Grava()
{
  bv::db::Query& caixa = DM1->QCaixa;
  if (caixa.State() == bv::db::dsBrowse) caixa.Edit();
  for (size_t i = 0; i < Larguras.size(); ++i) bv::pdv::Caixa(kColunasLargura[i]).SetAsInteger(Larguras[i]);
  bv::pdv::Caixa("tamanhofontelistaprodutos").SetAsInteger(TamanhoFonteLista);
  bv::pdv::Caixa("negritofontelistaprodutos").SetAsBoolean(NegritoLista);
  TPDV::GravaConfiguracaoCores(Escolha);
}

} // namespace bv::maint
