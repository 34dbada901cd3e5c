#pragma once

#include "KwExport.h"

#include <QLabel>

// The bold title above a section of a host dialog.
class KW_API CKwQtTitleLabel : public QLabel {
  Q_OBJECT
public:
  explicit CKwQtTitleLabel(QWidget* parent = nullptr);
  ~CKwQtTitleLabel() override;
};
