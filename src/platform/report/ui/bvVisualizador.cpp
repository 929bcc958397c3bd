/*
 * Shows a prepared report on screen one page at a time, with paging, zoom, printing and saving as
 * PDF. Paging and zooming only change the current page index or the zoom factor, then go through
 * Mostra(), which redraws the picture, the page label and the state of the paging buttons from
 * those two values. Printing is left to the callback given by the caller, while the PDF is written
 * from the same prepared pages that are on screen. Failures of either one are logged and told to
 * the operator, and the window stays open.
 */
#include "platform/report/ui/bvVisualizador.h"

#include "platform/ui/bvPresenter.h"

#include <QDateTime>
#include <QDir>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLoggingCategory>
#include <QPixmap>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QVBoxLayout>

namespace bv::report {
namespace {
Q_LOGGING_CATEGORY(lcVisualizador, "bv.report.visualizador")

// Screen resolution of zoom 1.
constexpr double kDpiTela = 96;

QPushButton* Botao(QWidget* pai, const char* nome, const QString& texto)
{
  auto* b = new QPushButton(texto, pai);
  b->setObjectName(QLatin1String(nome));
  // Qt turns autoDefault on for push buttons inside a QDialog. keyPressEvent relies on it being
  // off, so any button added to this window should come through here.
  b->setAutoDefault(false);
  return b;
}
} // namespace

TFVisualizaRelatorio::TFVisualizaRelatorio(const RelatorioPreparado& relatorio, std::function<void()> imprime, QWidget* parent)
    : QDialog(parent), relatorio_(relatorio), imprime_(std::move(imprime))
{
  setObjectName(QStringLiteral("FVisualizaRelatorio"));
  setWindowTitle(!relatorio.Titulo.isEmpty() ? relatorio.Titulo
                 : relatorio.Nome.isEmpty()  ? QStringLiteral("Visualizar impressão")
                                             : relatorio.Nome);
  resize(900, 700);
  auto* raiz = new QVBoxLayout(this);
  auto* barra = new QHBoxLayout;
  primeira_ = Botao(this, "btnPrimeira", QStringLiteral("<< Primeira"));
  anterior_ = Botao(this, "btnAnterior", QStringLiteral("< Anterior"));
  proxima_ = Botao(this, "btnProxima", QStringLiteral("Próxima >"));
  ultima_ = Botao(this, "btnUltima", QStringLiteral("Última >>"));
  auto* menos = Botao(this, "btnMenosZoom", QStringLiteral("-"));
  auto* mais = Botao(this, "btnMaisZoom", QStringLiteral("+"));
  auto* imprimir = Botao(this, "btnImprimir", QStringLiteral("Imprimir"));
  auto* pdf = Botao(this, "btnSalvarPdf", QStringLiteral("Salvar PDF"));
  auto* fechar = Botao(this, "btnFechar", QStringLiteral("Fechar"));
  rotulo_ = new QLabel(this);
  rotulo_->setObjectName(QStringLiteral("lblPagina"));
  for (QWidget* w : std::initializer_list<QWidget*>{primeira_, anterior_, rotulo_, proxima_, ultima_, menos, mais}) barra->addWidget(w);
  barra->addStretch();
  barra->addWidget(imprimir);
  barra->addWidget(pdf);
  barra->addWidget(fechar);
  raiz->addLayout(barra);
  auto* rolagem = new QScrollArea(this);
  rolagem->setObjectName(QStringLiteral("scrPagina"));
  rolagem->setAlignment(Qt::AlignHCenter);
  rolagem->setBackgroundRole(QPalette::Dark);
  imagem_ = new QLabel;
  imagem_->setObjectName(QStringLiteral("imgPagina"));
  // The scroll area takes ownership of the label, which is why it is created without a parent.
  rolagem->setWidget(imagem_);
  raiz->addWidget(rolagem, 1);

  connect(primeira_, &QPushButton::clicked, this, [this] { VaiParaPagina(0); });
  connect(anterior_, &QPushButton::clicked, this, [this] { VaiParaPagina(pagina_ - 1); });
  connect(proxima_, &QPushButton::clicked, this, [this] { VaiParaPagina(pagina_ + 1); });
  connect(ultima_, &QPushButton::clicked, this, [this] { VaiParaPagina(int(relatorio_.Paginas.size()) - 1); });
  connect(mais, &QPushButton::clicked, this, [this] { AjustaZoom(zoom_ * 1.25); });
  connect(menos, &QPushButton::clicked, this, [this] { AjustaZoom(zoom_ / 1.25); });
  connect(fechar, &QPushButton::clicked, this, &QDialog::reject);
  connect(imprimir, &QPushButton::clicked, this, [this] {
    // A Qt slot must not let an exception escape into the event loop, so it ends here as a
    // message. With an empty callback the click does nothing.
    try {
      if (imprime_) imprime_();
    } catch (const std::exception& e) {
      const QString mensagem = ExceptionMessage(e);
      qCWarning(lcVisualizador).noquote() << "Falha ao imprimir" << relatorio_.Nome << ":" << mensagem;
      Avisa(mensagem);
    }
  });
  connect(pdf, &QPushButton::clicked, this, [this] { SalvaComoPdf(); });
  // Needs the label, the four paging buttons and the image label to exist already, so it comes
  // after they are all built.
  Mostra();
  // By keys the preview opens on "Fechar": Enter closes it as Esc does (keyPressEvent).
  fechar->setFocus();
}

void TFVisualizaRelatorio::keyPressEvent(QKeyEvent* e)
{
  // The buttons are no default buttons (Enter in the page would press one): Enter presses the focused one.
  if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
    if (auto* b = qobject_cast<QPushButton*>(focusWidget()); b && b->isEnabled()) {
      b->click();
      // The key stops here: the click may already have closed the dialog, and QDialog's own Enter
      // handling must not run as well.
      return;
    }
  }
  QDialog::keyPressEvent(e);
}

void TFVisualizaRelatorio::Avisa(const QString& texto)
{
  bv::ui::Prompt aviso;
  aviso.Texto = texto;
  aviso.Tipo = bv::TAPressioneESC;
  bv::ui::GetPresenter()->Mostrar(aviso);
}

QString TFVisualizaRelatorio::ArquivoPdfSugerido() const
{
  QString nome = relatorio_.Nome.trimmed().isEmpty() ? QStringLiteral("Relatorio") : relatorio_.Nome.trimmed();
  // Each run of other characters, accented letters included, becomes one underscore: "Relatório de
  // Vendas" gives "Relat_rio_de_Vendas".
  nome.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9_-]+")), QStringLiteral("_"));
  return QDir::home().filePath(nome + u'-' + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss")) +
                               QStringLiteral(".pdf"));
}

bool TFVisualizaRelatorio::SalvaComoPdf()
{
  bv::ui::PedidoCampo pedido;
  pedido.Titulo = QStringLiteral("Salvar PDF");
  pedido.Rotulo = QStringLiteral("Informe o Arquivo PDF:");
  pedido.Texto = ArquivoPdfSugerido();
  QString arquivo;
  // Cancelling and confirming a blank name both end quietly, with no message.
  if (!bv::ui::GetPresenter()->ObterCampo(pedido, arquivo) || arquivo.trimmed().isEmpty()) return false;
  // A bare file name lands in the current directory, not in the home directory of the suggestion;
  // the full path is what the success message shows.
  arquivo = QDir::cleanPath(QDir::current().absoluteFilePath(arquivo.trimmed()));
  try {
    SalvaPdf(relatorio_, arquivo);
  } catch (const std::exception& e) {
    const QString mensagem = ExceptionMessage(e);
    qCWarning(lcVisualizador).noquote() << "Falha ao salvar o PDF" << relatorio_.Nome << ":" << mensagem;
    Avisa(mensagem);
    return false;
  }
  Avisa(QStringLiteral("PDF Salvo em ") + arquivo);
  return true;
}

void TFVisualizaRelatorio::VaiParaPagina(int pagina)
{
  // The inner max keeps the upper bound at 0 for an empty report, since std::clamp needs low <=
  // high. Callers may therefore pass one page too few or too many.
  pagina_ = std::clamp(pagina, 0, std::max(0, int(relatorio_.Paginas.size()) - 1));
  Mostra();
}

void TFVisualizaRelatorio::AjustaZoom(double zoom)
{
  // The limits mean 24 to 384 dpi. Starting from 1, the seventh "+" would reach about 4.77 and
  // stops at 4.
  zoom_ = std::clamp(zoom, 0.25, 4.0);
  Mostra();
}

void TFVisualizaRelatorio::Mostra()
{
  const int total = int(relatorio_.Paginas.size());
  rotulo_->setText(QStringLiteral("Página %1 de %2").arg(total ? pagina_ + 1 : 0).arg(total));
  primeira_->setEnabled(pagina_ > 0);
  anterior_->setEnabled(pagina_ > 0);
  proxima_->setEnabled(pagina_ + 1 < total);
  ultima_->setEnabled(pagina_ + 1 < total);
  // An empty report shows "Página 0 de 0" and has no page to draw.
  if (total == 0) return;
  // The page is drawn again at the new resolution instead of stretching a bitmap, so text stays
  // sharp: zoom 1.25 gives 120 dpi.
  imagem_->setPixmap(QPixmap::fromImage(ImagemDaPagina(relatorio_, pagina_, kDpiTela * zoom_)));
  // The scroll area does not resize its widget by default, so the label must take the new
  // picture's size itself for the scroll bars to match.
  imagem_->adjustSize();
}

void VisualizaRelatorio(const RelatorioPreparado& relatorio, std::function<void()> imprime, QWidget* parent)
{
  // exec() blocks until the window closes, so the report only has to last for this call.
  TFVisualizaRelatorio janela(relatorio, std::move(imprime), parent);
  janela.exec();
}

} // namespace bv::report
