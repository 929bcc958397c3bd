#include <QApplication>
#include <QLabel>

int main(int argc, char** argv)
{
  QApplication app(argc, argv);
  QApplication::setApplicationName("TaliscopePDV");
  QLabel label("TaliscopePDV");
  label.setObjectName("lblTaliscopePDV");
  label.show();
  return app.exec();
}
