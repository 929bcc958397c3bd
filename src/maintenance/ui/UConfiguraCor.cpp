#include "maintenance/ui/UConfiguraCor.h"

#include "frame/uFuncoesUteis.h"
#include "frame/ui/uCorJanela.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/bvComponentes.h"

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPixmap>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

QColor Cor(uint32_t rgb)
{
  return QColor::fromRgb(0xFF000000u | rgb);
}

void Fundo(QWidget* w, uint32_t rgb)
{
  QPalette p = w->palette();
  p.setColor(QPalette::Window, Cor(rgb));
  w->setPalette(p);
  w->setAutoFillBackground(true);
}

void Texto(QWidget* w, uint32_t rgb, QPalette::ColorRole papel = QPalette::WindowText)
{
  QPalette p = w->palette();
  p.setColor(papel, Cor(rgb));
  w->setPalette(p);
}

// The labels of a panel that carry the given marker property.
QList<QLabel*> Marcados(QWidget* painel, const char* marca)
{
  QList<QLabel*> r;
  for (QLabel* l : painel->findChildren<QLabel*>())
    if (l->property(marca).toBool()) r << l;
  return r;
}

QIcon Amostra(uint32_t rgb)
{
  QPixmap p(16, 16);
  p.fill(QColor::fromRgb(rgb));
  return QIcon(p);
}

QLabel* Rotulo(const QString& texto, QWidget* pai)
{
  return new QLabel(texto, pai);
}

} // namespace

void TFConfiguraCor::SelecionaCor(QComboBox* Caixa, uint32_t Rgb, const QString& Nome)
{
  int i = Nome.trimmed().isEmpty() ? -1 : Caixa->findText(Nome.trimmed(), Qt::MatchFixedString);
  if (i >= 0 && Caixa->itemData(i).toUInt() != Rgb) i = -1;
  if (i < 0) i = Caixa->findData(Rgb);
  if (i < 0) {
    Caixa->addItem(Amostra(Rgb), TPDV::TextoDeCor(Rgb), Rgb);
    i = Caixa->count() - 1;
  }
  Caixa->setCurrentIndex(i);
}

uint32_t TFConfiguraCor::CorSelecionada(const QComboBox* Caixa)
{
  return Caixa->currentData().toUInt();
}

TFConfiguraCor::TFConfiguraCor(bv::maint::TConfiguraCorRegras& Regras, QWidget* parent) : QDialog(parent), r_(Regras)
{
  setObjectName(QStringLiteral("FConfiguraCor"));
  setWindowTitle(QStringLiteral("Configuração de Cor"));
  auto* raiz = new QVBoxLayout(this);

  // The preview: the main window in miniature with fixed sample content.
  auto* previa = new QWidget(this);
  previa->setObjectName(QStringLiteral("Previa"));
  auto* g = new QGridLayout(previa);
  g->setSpacing(2);
  Painel1 = new QWidget(previa);
  Painel1->setObjectName(QStringLiteral("Painel1"));
  Painel1->setAttribute(Qt::WA_StyledBackground);
  auto* p1 = new QVBoxLayout(Painel1);
  auto* cabecalho = Rotulo(QStringLiteral("Obrigado pela preferência, volte sempre!"), Painel1);
  cabecalho->setObjectName(QStringLiteral("Cabecalho"));
  auto* info = new QHBoxLayout();
  for (const char* t : {"CAIXA: 0000", "DATA:  00/00/0000", "HORA:   00:00", "OPERADOR: Operador 1"}) {
    auto* l = Rotulo(QString::fromUtf8(t), Painel1);
    l->setProperty("menu1", true);
    info->addWidget(l);
  }
  p1->addWidget(cabecalho);
  p1->addLayout(info);
  Pesquisa = new QLabel(QStringLiteral("Pesquisa de Produto"), previa);
  Pesquisa->setObjectName(QStringLiteral("Pesquisa"));
  Pesquisa->setFrameShape(QFrame::Box);
  Fundo(Pesquisa, 0xFFFFFF);
  Lista = new QTableWidget(2, 7, previa);
  Lista->setObjectName(QStringLiteral("Lista"));
  Lista->setHorizontalHeaderLabels({QStringLiteral("Item"), QStringLiteral("Código de Barras"), QStringLiteral("Descrição"),
                                    QStringLiteral("Quantidade"), QStringLiteral("UN."), QStringLiteral("Valor Unit."),
                                    QStringLiteral("Total")});
  const QStringList linhas[2] = {{"1", "789789789", "Produto Teste", "10", "UN", "2,50", "25,00"},
                                 {"2", "789988998", "Produto Teste 2", "5", "UN", "3,20", "16,00"}};
  for (int l = 0; l < 2; ++l)
    for (int c = 0; c < 7; ++c) Lista->setItem(l, c, new QTableWidgetItem(linhas[l][c]));
  Lista->verticalHeader()->hide();
  Lista->setEditTriggers(QAbstractItemView::NoEditTriggers);
  Lista->setSelectionBehavior(QAbstractItemView::SelectRows);
  Lista->selectRow(0);
  Lista->setFocusPolicy(Qt::NoFocus); // a picture of the sale screen, never the keyboard's place
  bv::frame::ui::PintaSelecaoLista(*Lista);
  Painel2 = new QWidget(previa);
  Painel2->setObjectName(QStringLiteral("Painel2"));
  Painel2->setAttribute(Qt::WA_StyledBackground);
  auto* p2 = new QVBoxLayout(Painel2);
  p2->setSpacing(0);
  p2->setContentsMargins(4, 2, 4, 2);
  const char* titulos[] = {"QUANTIDADE", "VALOR UNITÁRIO", "TOTAL ITEM", "TOTAL"};
  const char* valores[] = {"5,00", "R$ 3,20", "R$ 16,00", "R$ 41,00"};
  for (int i = 0; i < 4; ++i) {
    auto* t = Rotulo(QString::fromUtf8(titulos[i]), Painel2);
    t->setProperty("titulo2", true);
    auto* v = new QLabel(QString::fromUtf8(valores[i]), Painel2);
    v->setProperty("campo2", true);
    v->setAlignment(Qt::AlignRight);
    p2->addWidget(t);
    p2->addWidget(v);
  }
  Painel3 = new QWidget(previa);
  Painel3->setObjectName(QStringLiteral("Painel3"));
  Painel3->setAttribute(Qt::WA_StyledBackground);
  auto* p3 = new QGridLayout(Painel3);
  for (int i = 1; i <= 10; ++i) {
    auto* l = Rotulo(QStringLiteral("F%1 - Menu %1").arg(i), Painel3);
    l->setProperty("menu3", true);
    p3->addWidget(l, (i - 1) % 2, (i - 1) / 2);
  }
  g->addWidget(Painel1, 0, 0, 1, 2);
  g->addWidget(Pesquisa, 1, 0, 1, 2);
  g->addWidget(Lista, 2, 0);
  g->addWidget(Painel2, 2, 1);
  g->addWidget(Painel3, 3, 0, 1, 2);
  previa->setMaximumHeight(300);
  raiz->addWidget(previa);

  // Page "Cores".
  Paginas = new QTabWidget(this);
  PaginaCores = new QWidget(Paginas);
  auto* pc = new QVBoxLayout(PaginaCores);
  auto* gc = new QGridLayout();
  pc->addLayout(gc);
  auto* fc = new QFormLayout();
  pc->addLayout(fc);
  const char* rotulos[11] = {"Painel 1 - Fundo",         "Painel 1 - Titulo",         "Painel 1 - Menu Informativo",
                             "Painel 2 - Fundo",         "Painel 2 - Titulo ",        "Painel 2 - Campo de Valores",
                             "Painel 3 - Fundo",         "Painel 3 - Menus",          "Pesquisa de Produto",
                             "Lista de Produtos Vendidos", "Messagens Auxiliares:"};
  const char* nomes[11] = {"CorP1Fundo", "CorP1Titulo", "CorP1Menu",          "CorP2Fundo",      "CorP2Titulo",
                           "CorP2Campo", "CorP3Fundo",  "CorP3Menu",          "CorPesquisaProduto", "CorListaProduto",
                           "CorMensagens"};
  for (int i = 0; i < 11; ++i) {
    auto* linha = new QHBoxLayout();
    Cores[i] = new QComboBox(PaginaCores);
    Cores[i]->setObjectName(QLatin1String(nomes[i]));
    for (const QString& n : TPDV::NomesCores()) {
      uint32_t rgb = 0;
      TPDV::CorDeTexto(n, rgb);
      Cores[i]->addItem(Amostra(rgb), n, rgb);
    }
    auto* outra = new QPushButton(QStringLiteral("..."), PaginaCores);
    outra->setAutoDefault(false);
    outra->setFixedWidth(28);
    connect(outra, &QPushButton::clicked, this, [this, i] {
      const QColor c = QColorDialog::getColor(QColor::fromRgb(CorSelecionada(Cores[i])), this);
      if (c.isValid()) SelecionaCor(Cores[i], c.rgb() & 0xFFFFFF);
    });
    connect(Cores[i], &QComboBox::currentIndexChanged, this, [this] { Colore(); });
    linha->addWidget(Cores[i], 1);
    linha->addWidget(outra);
    gc->addWidget(new QLabel(QString::fromUtf8(rotulos[i]), PaginaCores), i / 2, (i % 2) * 2);
    gc->addLayout(linha, i / 2, (i % 2) * 2 + 1);
  }
  auto* total = new QHBoxLayout();
  edtTamanhoFonteValorTotal = new QLineEdit(PaginaCores);
  edtTamanhoFonteValorTotal->setObjectName(QStringLiteral("edtTamanhoFonteValorTotal"));
  chkNegritoValorTotal = new QCheckBox(QStringLiteral("Negrito"), PaginaCores);
  total->addWidget(edtTamanhoFonteValorTotal);
  total->addWidget(chkNegritoValorTotal);
  fc->addRow(QStringLiteral("Tam. da Fonte Valor Total:"), total);
  edtTextoCabecalho = new QLineEdit(PaginaCores);
  edtTextoCabecalho->setObjectName(QStringLiteral("edtTextoCabecalho"));
  edtTextoCabecalho->setMaxLength(150);
  fc->addRow(QStringLiteral("Texto do Cabeçalho Da Tela:"), edtTextoCabecalho);

  // Page "Largura Colunas Lista Produtos".
  PaginaLarguras = new QWidget(Paginas);
  auto* fl = new QFormLayout(PaginaLarguras);
  const char* colunas[7] = {"Item", "Código de Barras", "Descrição", "Quantidade", "UN.", "Valor Unitário", "Total"};
  for (int i = 0; i < 7; ++i) {
    Larguras[i] = new QSpinBox(PaginaLarguras);
    Larguras[i]->setObjectName(QLatin1String(bv::maint::TConfiguraCorRegras::kColunasLargura[i]));
    Larguras[i]->setRange(0, 200);
    fl->addRow(QString::fromUtf8(colunas[i]), Larguras[i]);
  }
  auto* fonte = new QHBoxLayout();
  edtTamanhoFonteLista = new QSpinBox(PaginaLarguras);
  edtTamanhoFonteLista->setObjectName(QStringLiteral("edtTamanhoFonteLista"));
  edtTamanhoFonteLista->setRange(0, 72);
  chkNegritoLista = new QCheckBox(QStringLiteral("Negrito"), PaginaLarguras);
  fonte->addWidget(edtTamanhoFonteLista);
  fonte->addWidget(chkNegritoLista);
  fl->addRow(QStringLiteral("Tam. da Fonte Lista Produtos: "), fonte);
  Paginas->addTab(PaginaCores, QStringLiteral("Cores"));
  Paginas->addTab(PaginaLarguras, QStringLiteral("Largura Colunas Lista Produtos"));
  raiz->addWidget(Paginas);

  auto* botoes = new QHBoxLayout();
  btnGravar = new QPushButton(QStringLiteral("Gravar"), this);
  btnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
  for (QPushButton* b : {btnGravar, btnCancelar}) {
    b->setAutoDefault(false);
    botoes->addWidget(b);
  }
  raiz->addLayout(botoes);
  connect(btnGravar, &QPushButton::clicked, this, [this] { Gravar(); });
  connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);

  // The stored choices.
  if (r_.Offline) Paginas->removeTab(Paginas->indexOf(PaginaCores));
  for (int i = 0; i < 10; ++i) SelecionaCor(Cores[i], r_.Escolha.cores[size_t(i)], r_.Escolha.nomes[size_t(i)]);
  SelecionaCor(Cores[10], r_.Escolha.corMensagens, r_.Escolha.nomeMensagens);
  edtTamanhoFonteValorTotal->setText(r_.Escolha.tamanhoFonteValorTotal);
  chkNegritoValorTotal->setChecked(r_.Escolha.negritoValorTotal);
  edtTextoCabecalho->setText(r_.Escolha.textoCabecalho);
  for (int i = 0; i < 7; ++i) Larguras[i]->setValue(r_.Larguras[size_t(i)]);
  edtTamanhoFonteLista->setValue(r_.TamanhoFonteLista);
  chkNegritoLista->setChecked(r_.NegritoLista);
  Paginas->setCurrentWidget(PaginaLarguras);
  Larguras[0]->setFocus();
  // Enter moves on from a field and presses a focused button.
  new bv::ui::TKitEnterTab(this);
  Colore();
}

void TFConfiguraCor::Colore()
{
  auto cor = [this](int i) { return CorSelecionada(Cores[i]); };
  Fundo(Painel1, cor(0));
  for (QLabel* l : Painel1->findChildren<QLabel*>()) Texto(l, l->property("menu1").toBool() ? cor(2) : cor(1));
  Fundo(Painel2, cor(3));
  for (QLabel* l : Marcados(Painel2, "titulo2")) Texto(l, cor(4));
  for (QLabel* l : Marcados(Painel2, "campo2")) {
    Texto(l, cor(5));
    Fundo(l, 0xFFFFFF);
  }
  Fundo(Painel3, cor(6));
  for (QLabel* l : Painel3->findChildren<QLabel*>()) Texto(l, cor(7));
  Texto(Pesquisa, cor(8));
  Texto(Lista, cor(9), QPalette::Text);
}

void TFConfiguraCor::Gravar()
{
  for (int i = 0; i < 10; ++i) {
    r_.Escolha.cores[size_t(i)] = CorSelecionada(Cores[i]);
    r_.Escolha.nomes[size_t(i)] = Cores[i]->currentText();
  }
  r_.Escolha.corMensagens = CorSelecionada(Cores[10]);
  r_.Escolha.nomeMensagens = Cores[10]->currentText();
  r_.Escolha.tamanhoFonteValorTotal = edtTamanhoFonteValorTotal->text();
  r_.Escolha.negritoValorTotal = chkNegritoValorTotal->isChecked();
  r_.Escolha.textoCabecalho = edtTextoCabecalho->text();
  for (int i = 0; i < 7; ++i) r_.Larguras[size_t(i)] = Larguras[i]->value();
  r_.TamanhoFonteLista = edtTamanhoFonteLista->value();
  r_.NegritoLista = chkNegritoLista->isChecked();
  try {
    r_.Grava();
  } catch (const std::exception& e) {
    // A total size that is no whole number: the window stays open.
    TFuncoesUteis::ExibeMensagem(bv::ExceptionMessage(e), TAPressioneESC);
    return;
  }
  accept();
}

namespace bv::maint::ui {

bool MostraConfiguraCor()
{
  bv::maint::TConfiguraCorRegras r;
  r.Abre();
  TFConfiguraCor w(r);
  return w.exec() == QDialog::Accepted;
}

} // namespace bv::maint::ui
