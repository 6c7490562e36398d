#pragma once
// What Qt Quick's own accessible items leave out, added for the screen reader: a control's node
// (the "access" item of Control.qml) tells its disabled state as it is drawn, and a text field
// (TextInput, TextEdit) is editable through the reader, its edits reaching the form as typing
// does. Both are told by our own accessible interfaces, made by a factory that Qt asks before its
// own; every other item keeps Qt's.
class QObject;
class QQuickItem;
class QString;

namespace screenReader {
// Installs the factory once; later calls do nothing. Call after the application object exists.
void install();

// Sets a text field's words as a reader sets them: the field's text, then the signal that its
// view listens to for typing (textEdited for a TextInput; a TextEdit tells every change).
void setFieldText(QQuickItem *field, const QString &text);
} // namespace screenReader
