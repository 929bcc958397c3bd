/*
 * Drives the text, totals, focus and colours of the till's main screen, and turns colour choices
 * into stored text and back. The screen is reached through one shared pointer that may be null,
 * and calls made before it is set show nothing. Colours rest on a single table of names: saving
 * turns each choice into a name or a "$" hex text and writes the row, then loading reads it back
 * and hands the screen one complete configuration. A few windows are also opened from here,
 * through the presenter or a hook.
 */
#include "till/UPDV.h"
#include "till/uPDVJanelas.h"

#include "frame/uFuncoesUteis.h"
#include "platform/rtl/BrFormat.h"
#include "till/bvEstacao.h"
#include "till/bvGanchosPDV.h"
#include "till/uListaPresentesRegras.h"
#include "till/uPDVInterno.h"
#include "till/uTelaPrincipal.h"

#include <cmath>

ITelaPrincipal* TelaPrincipal = nullptr;

namespace {

// ExibeStatusCaixa puts these prompts in the search box itself and ValidaTextoPesquisa compares
// against the same constants, so rewording one here keeps both in step.
const QString kLivreCodigo = QStringLiteral(" Caixa Livre...., Pressione F2 ou Digite o Código do Item.");
const QString kLivreF2 = QStringLiteral(" Caixa Livre...., Pressione F2.");
const QString kAbraOperador = QStringLiteral(" Abra o operador...., Pressione F12.");

} // namespace

// Status 0 is a free till, 1 and 3 empty the box, and 2 asks for an operator. Another status
// leaves the text as it was, yet the text is still selected unless naoSelecionar is set.
void TPDV::ExibeStatusCaixa(uint8_t status, bool naoSelecionar)
{
  if (!TelaPrincipal) return;
  switch (status) {
  case 0:
    TelaPrincipal->SetTextoPesquisa(bv::pdv::Configuracao("abrircupomcodigoitem") ? kLivreCodigo : kLivreF2);
    break;
  case 1:
  case 3: TelaPrincipal->SetTextoPesquisa(QString()); break;
  case 2: TelaPrincipal->SetTextoPesquisa(kAbraOperador); break;
  default: break;
  }
  if (!naoSelecionar) TelaPrincipal->SelecionaTextoPesquisa();
}

// Refuses an empty box and the prompts, so that a prompt is not taken for a typed code. The match
// is exact: a prompt changed by one character passes as typed text.
bool TPDV::ValidaTextoPesquisa(const QString& texto)
{
  return !texto.isEmpty() && texto != kLivreCodigo && texto != kLivreF2 && texto != kAbraOperador;
}

// Rounds to two decimals: 10 / 3 gives 3.33. A zero divisor gives 0, and so does a quotient that
// overflows or is not a number, so the result is finite.
double TPDV::DivideArredondando(double a, double b)
{
  if (b == 0) return 0;
  const double r = bv::RoundABNT(a / b, 2);
  return std::isfinite(r) ? r : 0;
}

bool MostraJanelaPDV(TPedidoJanelaPDV& janela)
{
  // Reset first, so that a flag left by an earlier showing does not bring up the message below
  // when this window merely returns false.
  janela.Indisponivel = false;
  if (bv::ui::GetPresenter()->MostrarJanela(janela)) return true;
  if (janela.Indisponivel) TFuncoesUteis::ExibeMensagem(QStringLiteral("Função Não Disponível!"), TAPressioneESC);
  return false;
}

void TPDV::ExibeUltimaVenda(int numeronf, double troco)
{
  if (TelaPrincipal)
    TelaPrincipal->SetUltimaVenda(QString::number(numeronf),
                                  QStringLiteral("R$ ") + bv::FormatFloat(QStringLiteral("#,##0.00"), troco));
}

void TPDV::LimpaTotaisTela()
{
  if (TelaPrincipal)
    TelaPrincipal->SetTotais(QStringLiteral("0,00"), QStringLiteral("R$ 0,00"), QStringLiteral("R$ 0,00"),
                             QStringLiteral("R$ 0,00"));
}

void TPDV::FocaPesquisaProduto()
{
  ExibeStatusCaixa(0);
  // A failure to take the focus is logged and goes no further: LiberaCaixa gets here with the till
  // already freed.
  try {
    if (TelaPrincipal && TelaPrincipal->JanelaAtiva()) TelaPrincipal->FocaPesquisa();
  } catch (const std::exception& e) {
    TFuncoesUteis::RegistraErro(QStringLiteral("EditPesquisaProduto"), bv::ExceptionMessage(e));
  }
}

namespace {

struct NomeCor {
  const char* nome;
  uint32_t rgb;
};
// The standard colours first (a colour written back takes the first name of its value), then the
// system colours as this station shows them.
const NomeCor kNomesCores[] = {
    {"clBlack", 0x000000},      {"clMaroon", 0x800000},    {"clGreen", 0x008000},   {"clOlive", 0x808000},
    {"clNavy", 0x000080},       {"clPurple", 0x800080},    {"clTeal", 0x008080},    {"clGray", 0x808080},
    {"clSilver", 0xC0C0C0},     {"clRed", 0xFF0000},       {"clLime", 0x00FF00},    {"clYellow", 0xFFFF00},
    {"clBlue", 0x0000FF},       {"clFuchsia", 0xFF00FF},   {"clAqua", 0x00FFFF},    {"clWhite", 0xFFFFFF},
    {"clMoneyGreen", 0xC0DCC0}, {"clSkyBlue", 0xA6CAF0},   {"clCream", 0xFFFBF0},   {"clMedGray", 0xA0A0A4},
    {"clHighlight", 0x0078D7},  {"clBtnFace", 0xF0F0F0},   {"clWindow", 0xFFFFFF},  {"clWindowText", 0x000000}};

// A colour as chosen: the name it was chosen by when that name is the colour's, else its value's text.
QString TextoEscolhido(uint32_t rgb, const QString& nome)
{
  // Several names share a value. 0xFFFFFF chosen as "clwindow" is stored as clWindow, but with a
  // name that no longer fits the colour it becomes clWhite, the first of that value.
  for (const auto& n : kNomesCores)
    if (n.rgb == (rgb & 0xFFFFFF) && nome.trimmed().compare(QLatin1String(n.nome), Qt::CaseInsensitive) == 0)
      return QLatin1String(n.nome);
  return TPDV::TextoDeCor(rgb);
}

} // namespace

// Takes a table name in any letter case, or the "$" form that TextoDeCor writes. When it returns
// false, rgb is left untouched.
bool TPDV::CorDeTexto(const QString& texto, uint32_t& rgb)
{
  const QString t = texto.trimmed();
  for (const auto& n : kNomesCores)
    if (t.compare(QLatin1String(n.nome), Qt::CaseInsensitive) == 0) {
      rgb = n.rgb;
      return true;
    }
  if (t.size() == 9 && t.startsWith(u'$')) {
    bool ok = false;
    const uint32_t bgr = t.mid(1).toUInt(&ok, 16);
    if (!ok) return false;
    // The text holds blue, green, red and the table red, green, blue, so the outer bytes swap:
    // "$00563412" gives 0x123456. The top byte is ignored.
    rgb = ((bgr & 0xFF) << 16) | (bgr & 0xFF00) | ((bgr >> 16) & 0xFF);
    return true;
  }
  return false;
}

QStringList TPDV::NomesCores()
{
  QStringList r;
  for (const auto& n : kNomesCores) r << QLatin1String(n.nome);
  return r;
}

QString TPDV::TextoDeCor(uint32_t rgb)
{
  rgb &= 0xFFFFFF;
  for (const auto& n : kNomesCores)
    if (n.rgb == rgb) return QLatin1String(n.nome);
  const uint32_t bgr = ((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF);
  // Padded to eight digits because CorDeTexto accepts exactly nine characters, the "$" included.
  return QStringLiteral("$%1").arg(bgr, 8, 16, QLatin1Char('0')).toUpper();
}

void TPDV::CarregaConfiguracaoCores()
{
  TFuncoesUteis::Carregando(TCInicio);
  try {
    TConfiguracaoTela c;
    bv::pdv::IEstacao& estacao = bv::pdv::Estacao();
    bv::db::Query& cores = estacao.Comando(bv::dm1sql::TComando::Cores);
    cores.Active() ? cores.Refresh() : cores.Open();
    if (!cores.IsEmpty()) {
      auto cor = [&cores](const char* campo, TConfiguracaoTela::Cor& alvo) {
        // A missing column leaves the colour at its default; blank or unreadable text marks it as
        // not defined.
        if (bv::db::Field* f = cores.FindField(campo))
          alvo.definida = !f->AsString().trimmed().isEmpty() && CorDeTexto(f->AsString(), alvo.rgb);
      };
      cor("corp1fundo", c.p1Fundo);
      cor("corp1titulo", c.p1Titulo);
      cor("corp1menu", c.p1Menu);
      cor("corp2fundo", c.p2Fundo);
      cor("corp2titulo", c.p2Titulo);
      cor("corp2campo", c.p2Campo);
      cor("corp3fundo", c.p3Fundo);
      cor("corp3menu", c.p3Menu);
      cor("corpesquisaproduto", c.pesquisaProduto);
      cor("corlistaproduto", c.listaProduto);
      if (bv::db::Field* f = cores.FindField("textocabecalho")) c.textoCabecalho = f->AsString();
    }
    c.recargaCelular = bv::pdv::Configuracao("pdvrecargacelular");
    const TCaixa& caixa = bv::pdv::CaixaLido(estacao);
    // A size below 2 counts as not set and becomes 8.
    c.tamanhoFonteLista = caixa.TamanhoFonteListaProdutos >= 2 ? caixa.TamanhoFonteListaProdutos : 8;
    c.negritoLista = caixa.NegritoFonteListaProdutos;
    c.contingencia = caixa.EmContigencia;
    c.rotulosBrancos = c.p1Fundo.definida && c.p1Fundo.rgb == 0xFF0000;
    c.homologacao = estacao.ConfiguracaoNFCe().Webservicesambiente == u"Homologação";
    // Pairs with c.larguras by position, so both must keep the same order, and c.larguras can have
    // no more entries than this list.
    const int32_t TCaixa::* larguras[] = {&TCaixa::Largura_Item,       &TCaixa::Largura_Codigo,
                                          &TCaixa::Largura_Descricao,  &TCaixa::Largura_Quantidade,
                                          &TCaixa::Largura_Un,         &TCaixa::Largura_Unitario,
                                          &TCaixa::Largura_Total};
    for (size_t i = 0; i < c.larguras.size(); ++i)
      c.larguras[i] = caixa.*larguras[i];
    if (TelaPrincipal) TelaPrincipal->AplicaConfiguracaoTela(c);
  } catch (...) {
    // Ends the loading state begun above on failure too, then lets the caller see the error.
    TFuncoesUteis::Carregando(TCFim);
    throw;
  }
  TFuncoesUteis::Carregando(TCFim);
}

void TPDV::GravaConfiguracaoCores(const TEscolhaCores& escolha)
{
  bv::pdv::IEstacao& estacao = bv::pdv::Estacao();
  bv::db::Query& caixa = estacao.LinhaCaixa();
  // Edits still open on the till's row are posted and applied first, even offline, where the
  // colours themselves are not saved.
  if (caixa.State() != bv::db::dsBrowse) caixa.Post();
  if (caixa.UpdatesPending()) caixa.ApplyUpdates();
  if (!estacao.Caixa().PdvOffline) {
    // A size that is no whole number is refused before the row is touched.
    const QString texto = escolha.tamanhoFonteValorTotal.trimmed();
    const int tamanho = texto.isEmpty() ? 22 : bv::StrToInt(texto);
    bv::db::Query& cores = estacao.Comando(bv::dm1sql::TComando::Cores);
    cores.Active() ? cores.Refresh() : cores.Open();
    // The first save creates the row; later ones edit it.
    cores.IsEmpty() ? cores.Append() : cores.Edit();
    // In the order of escolha.cores and escolha.nomes, which are matched to these columns by index
    // alone.
    static const char* const kColunas[] = {"corp1fundo", "corp1titulo", "corp1menu",  "corp2fundo",
                                           "corp2titulo", "corp2campo", "corp3fundo", "corp3menu",
                                           "corpesquisaproduto", "corlistaproduto"};
    for (size_t i = 0; i < escolha.cores.size(); ++i)
      cores.FieldByName(QLatin1String(kColunas[i])).SetAsString(TextoEscolhido(escolha.cores[i], escolha.nomes[i]));
    cores.FieldByName(QStringLiteral("codfontemensagens"))
        .SetAsString(TextoEscolhido(escolha.corMensagens, escolha.nomeMensagens));
    cores.FieldByName(QStringLiteral("tamanhofontevalortotal")).SetAsInteger(tamanho);
    cores.FieldByName(QStringLiteral("negritofontevalortotal")).SetAsBoolean(escolha.negritoValorTotal);
    cores.FieldByName(QStringLiteral("textocabecalho")).SetAsString(escolha.textoCabecalho);
    cores.Post();
    cores.ApplyUpdates();
    caixa.Refresh();
  }
  // Offline this reapplies the stored colours, so the new choice does not show.
  CarregaConfiguracaoCores();
}

void TPDV::AbreSuporte()
{
  if (bv::pdv::ganchos::MostraSuporte) bv::pdv::ganchos::MostraSuporte();
  else TFuncoesUteis::ExibeMensagem(QStringLiteral("Função Não Disponível!"), TAPressioneESC);
}

void TPDV::AbreListaPresentes()
{
  TListaPresentesRegras janela;
  bv::ui::GetPresenter()->MostrarJanela(janela);
}
