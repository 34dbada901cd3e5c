/*
 * A QLabel whose inherited font is made bold.
 */
#include "CKwQtTitleLabel.h"

CKwQtTitleLabel::CKwQtTitleLabel(QWidget* parent) : QLabel(parent) {
  QFont titleFont = font();
  titleFont.setBold(true);
  setFont(titleFont);
}

CKwQtTitleLabel::~CKwQtTitleLabel() = default;
