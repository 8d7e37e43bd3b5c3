// Stand-in: a signing certificate, known by its text.
package android.content.pm;

public class Signature {
    private final String text;

    public Signature(String text) { this.text = text; }

    public String toCharsString() { return text; }
}
